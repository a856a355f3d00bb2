#pragma once
#include <QDialog>

namespace tav::app {

// A modal dialog with fixed text and an OK button.
class FixedTextDialog : public QDialog {
    Q_OBJECT
public:
    FixedTextDialog(int id, const QString& caption, const QString& text, QWidget* parent = nullptr);
};

// "Tavrin Paint のこと" (163), "略歴" (170), "システム関係の注意" (192) and the version dialog.
void show_about_program(QWidget* parent);
void show_history(QWidget* parent);
void show_system_notes(QWidget* parent);
void show_version(QWidget* parent);

}  // namespace tav::app
