#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

Dialogs* installed = nullptr;

// Centres a dialog on the screen it will appear on.
void centreOnScreen(QWidget* dialog)
{
    dialog->adjustSize();
    QScreen* screen = dialog->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

std::optional<QString> askFileName(QWidget* parent, QFileDialog::AcceptMode mode, const QString& preset)
{
    // No filter, no default extension, no title of our own, no question
    // before a file is replaced.
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // The open dialog also accepts the name of a file that does not exist:
    // opening it then fails with the usual message.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!preset.isEmpty()) dialog.selectFile(preset);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace

Dialogs& dialogs()
{
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void setDialogs(Dialogs* d)
{
    installed = d;
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& title, const QString& prompt,
                                           const QString& preset)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);  // creates the line edit
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(preset);
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        // At most 255 typed characters; a longer preset (from a layout file)
        // is still offered whole, as the field holds it.
        edit->setMaxLength(std::max<int>(InputBoxMaxLength, int(preset.size())));
        edit->setText(preset);
        edit->selectAll();
    }
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

bool QtDialogs::confirm(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    centreOnScreen(&box);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::openFileName(QWidget* parent, const QString& preset)
{
    return askFileName(parent, QFileDialog::AcceptOpen, preset);
}

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const QString& preset)
{
    return askFileName(parent, QFileDialog::AcceptSave, preset);
}

void QtDialogs::errorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // file names and captions show literally
    box.exec();
}
