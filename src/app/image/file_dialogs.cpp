/*
 * Converts paths between Qt strings and the file system's byte encoding used by the engine, and
 * runs a modal file dialog that starts in an engine-encoded folder and returns one chosen path, or
 * an empty string when nothing was chosen.
 */
#include "image/file_dialogs.hpp"

#include <QFile>

namespace tav::app {

// encodeName gives the local 8-bit file-name bytes the engine's std::string paths expect;
// from_native undoes it with decodeName.
std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString from_native(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString ask_path(QWidget* parent, const std::string& folder, QFileDialog::AcceptMode mode,
                 const QString& filters, const QString& default_suffix) {
    QFileDialog dialog(parent);
    dialog.setObjectName("file_dialog");
    dialog.setAcceptMode(mode);
    // Open dialogs accept only files that exist; save dialogs accept any name, so a new file can
    // be typed.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDirectory(from_native(folder));
    dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    if (!default_suffix.isEmpty()) dialog.setDefaultSuffix(default_suffix);
    // Only save dialogs whose default suffix is "BMP" follow the chosen filter: a filter starting
    // "PNG" gives png, one starting "JPG" gives jpg, any other gives BMP back, so typing "cat"
    // under the PNG filter saves "cat.png".
    if (mode == QFileDialog::AcceptSave && default_suffix == QStringLiteral("BMP")) {
        // A name typed without extension takes the one of the chosen type.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter.startsWith(QStringLiteral("PNG"))   ? QStringLiteral("png")
                                    : filter.startsWith(QStringLiteral("JPG")) ? QStringLiteral("jpg")
                                                                               : QStringLiteral("BMP"));
        });
    }
    // A cancel, or an accept that selected nothing, returns an empty QString, which callers read
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace tav::app
