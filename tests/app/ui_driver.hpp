#pragma once
// Small helpers for driving the real widgets from Qt Test.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "image/image_size_dialog.hpp"
#include "image/image_window.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::test {

// Runs `act` on the next modal dialog once it is up (the caller then blocks in exec()). Gives up
// after about ten seconds (a sanitizer build on a busy machine is slow to bring dialogs up), so an
// expected dialog that never comes fails its test only.
inline void when_modal(std::function<void(QDialog&)> act, int tries_left = 1000) {
    QTimer::singleShot(tries_left == 1000 ? 0 : 10, [act = std::move(act), tries_left] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries_left > 0) when_modal(act, tries_left - 1);  // not up yet
            return;
        }
        act(*dialog);
    });
}

// Runs `act` on the modal dialog named `name` once it is the one up: a dialog it waits behind
// (the one whose button brings this one up) is left alone. Gives up after about ten seconds.
inline void when_modal_named(const QString& name, std::function<void(QDialog&)> act, int tries_left = 1000) {
    QTimer::singleShot(tries_left == 1000 ? 0 : 10, [name, act = std::move(act), tries_left] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name) {
            if (tries_left > 0) when_modal_named(name, act, tries_left - 1);
            return;
        }
        act(*dialog);
    });
}

// Watches for a modal dialog coming up within a second, and closes it if one does (a start that
// must not ask anything).
struct ModalWatch {
    bool shown = false;
    QTimer timer;
    ModalWatch() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                d->reject();
            }
        });
        timer.start(1000);
    }
};

// A key as the window system delivers it, so that shortcuts see it.
inline void press_shortcut(QWidget& top_level, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    top_level.activateWindow();
    QTest::keyClick(top_level.windowHandle(), key, modifiers);
}

// Counts the paint events a widget gets, to tell whether something asked it to redraw.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// A control of a panel or dialog by its id.
template <class T = QAbstractButton>
T* child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromUtf8(name));
}

template <class T = QAbstractButton>
T* child(QWidget& parent, int id) {
    return parent.findChild<T*>(QString::number(id));
}

// A pixel of a drawn face as it appears on screen.
inline QColor face_pixel(QWidget& face, int x, int y) {
    return face.grab().toImage().pixelColor(x, y);
}

inline void click(QWidget& parent, const char* name) {
    auto* button = parent.findChild<QAbstractButton*>(QString::fromUtf8(name));
    QVERIFY2(button, name);
    // Near the left edge: check boxes and radio buttons only take clicks on their box and label.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

inline void click(QWidget& parent, int id) {
    click(parent, QString::number(id).toUtf8().constData());
}

inline void type_into(QWidget& parent, const char* name, const QString& text) {
    auto* edit = parent.findChild<QLineEdit*>(QString::fromUtf8(name));
    QVERIFY2(edit, name);
    edit->setText(text);
}

inline void type_into(QWidget& parent, int id, const QString& text) {
    type_into(parent, QString::number(id).toUtf8().constData(), text);
}

// Starts the program and answers the start dialog with a window of the given size.
inline void start_with_window(app::CTav0App& app, int width, int height) {
    when_modal([width, height](QDialog& d) {
        type_into(d, app::dialog152::width, QString::number(width));
        type_into(d, app::dialog152::height, QString::number(height));
        click(d, "1");
    });
    app.init_instance(QString());
}

// The program started with one window of the given size, as the tests use it.
struct RunningProgram {
    app::CTav0App app;
    RunningProgram(int width, int height) { start_with_window(app, width, height); }
    app::ImageWindow& window() { return *app.main_frame()->active_image_window(); }
    LayerTable& table() { return app.state().layer_table; }
};

}  // namespace tav::test
