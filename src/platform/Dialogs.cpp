#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QValidator>
#include <algorithm>

#include "core/Cp1252.h"
#include "platform/ActiveWindow.h"

namespace {

Dialogs* installed = nullptr;

// Keeps the input box's text to what a caption can be: one line with no
// zero character, never taken past 255 characters by typing, pasting or
// dropping. A longer preset stays whole and sets the limit instead: typing
// over part of it is taken as long as the text grows no longer than the
// preset was. Each edit is told apart from the text before it, and only
// what it brings in is cut: at its first line break or zero character (as
// one-line fields commonly cut a pasted text), then to the room left.
class CaptionEditRule : public QValidator {
public:
    CaptionEditRule(QLineEdit* edit, int limit) : QValidator(edit), before_(edit->text()), limit_(limit)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        const qsizetype shorter = std::min(input.size(), before_.size());
        qsizetype head = 0;
        while (head < shorter && input.at(head) == before_.at(head)) ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && input.at(input.size() - 1 - tail) == before_.at(before_.size() - 1 - tail))
            ++tail;
        const QString brought = input.mid(head, input.size() - head - tail);
        const qsizetype room = std::max<qsizetype>(0, limit_ - head - tail);
        const QString kept = cp1252::oneLine(brought).left(room);
        if (kept.size() != brought.size()) {
            input = input.left(head) + kept + input.right(tail);
            pos = int(head + kept.size());
        }
        return Acceptable;
    }

private:
    QString before_;
    int limit_;
};

// What a window manager puts around window: the distance from each edge of
// its frame to the window's own edge (none for a window not framed).
QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect own = window->geometry();
    return {own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
            frame.bottom() - own.bottom()};
}

// Centres a dialog, with its frame, on the screen it will appear on. Until it
// is shown the dialog has no frame of its own yet; the window manager frames
// it as it framed the window the dialog belongs to, so that window's frame
// stands in for it.
void centreOnScreen(QWidget* dialog)
{
    dialog->adjustSize();
    QScreen* screen = dialog->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QMargins margins = frameMargins(dialog);
    if (margins.isNull() && dialog->parentWidget()) margins = frameMargins(dialog->parentWidget()->window());
    QRect frame = QRect(QPoint(0, 0), dialog->size()).marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // The position of a window is that of its frame.
    dialog->move(frame.topLeft());
}

// Tells the file dialog a file's icon and type by its name and kind alone.
// Qt's own provider guesses a type from the contents of a file whose name
// says nothing, and reading some files (/proc/kmsg) blocks for ever.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    // The icons come from the style, on this thread; the dialog asks for them
    // on a thread of its own.
    NameOnlyIconProvider() : folder_(icon(Folder)), file_(icon(File)), drive_(icon(Drive)) {}

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot()) return drive_;
        return info.isDir() ? folder_ : file_;
    }
    using QFileIconProvider::icon;

    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot()) return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
        if (info.isDir()) return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
        const QMimeType byName = mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        if (!byName.isDefault() && !byName.comment().isEmpty()) return byName.comment();
        return QCoreApplication::translate("QAbstractFileIconProvider", "File");
    }

private:
    QIcon folder_;
    QIcon file_;
    QIcon drive_;
    QMimeDatabase mimeTypes_;
};

// The file dialogs keep a history, a last folder and a view mode in the
// user's settings and read them back at the next run. The program stores
// nothing and reads no state from an earlier run: the settings files are
// sent where no file can be made or read (inside a device node, or on
// Windows inside the program's file). The
// desktop's own file dialogs (GTK's, a portal's) keep a list of recent files
// and their settings, and GTK makes its config folder as soon as one of its
// dialogs is created, even one never shown: only Qt's own are ever made.
void storeNothing()
{
    static const bool once = [] {
#ifdef Q_OS_WIN
        // Windows keeps native settings in the registry, where no path
        // leads: the settings become files too, inside the program's own
        // file, where no folder can be made.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        const QString nowhere = QCoreApplication::applicationFilePath();
#else
        const QString nowhere = QStringLiteral("/dev/null");
#endif
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, nowhere);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        return true;
    }();
    Q_UNUSED(once);
}

// The folder the program started in: where a file dialog starts until a name
// has been chosen in it. Qt would start it in the folder of the last file
// chosen in any dialog, another board's included.
const QString startFolder = QDir::currentPath();

std::optional<QString> askFileName(QWidget* parent, QFileDialog::AcceptMode mode, const QString& preset)
{
    storeNothing();
    NameOnlyIconProvider icons;
    // No filter, no default extension, no title of our own, no question
    // before a file is replaced.
    QFileDialog dialog(parent);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(mode);
    // The open dialog also accepts the name of a file that does not exist:
    // opening it then fails with the usual message.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (preset.isEmpty())
        dialog.setDirectory(startFolder);
    else
        dialog.selectFile(preset);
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
                                           const QString& preset, const QString& accessibleName,
                                           const QString& description)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);  // creates the line edit
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(preset);
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        // A longer preset (from a layout file) is offered whole; the rule,
        // set after it, keeps every edit within the limit.
        const int limit = std::max<int>(InputBoxMaxLength, int(preset.size()));
        edit->setMaxLength(limit);
        edit->setText(preset);
        edit->setValidator(new CaptionEditRule(edit, limit));
        edit->selectAll();
    }
    // Orca says it with the box's title as the box opens ("naam dialog
    // Renames ..."); given to the field as well, it would be said twice.
    dialog.setAccessibleName(accessibleName);
    dialog.setAccessibleDescription(description);
    centreOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

bool QtDialogs::confirm(QWidget* parent, const QString& text, const QString& description)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Said with the question as the box opens, and only there: given to the
    // focused button as well, it is heard twice. Orca 48 (Debian 13's, with
    // Qt 6.8) reads a message box's description in place of its text, so
    // there the description starts with the question.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    box.setAccessibleDescription(description.isEmpty() ? text : text + QLatin1Char(' ') + description);
#else
    box.setAccessibleDescription(description);
#endif
    centreOnScreen(&box);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::openFileName(QWidget* parent, const QString& preset)
{
    std::optional<QString> name = askFileName(parent, QFileDialog::AcceptOpen, preset);
    // With the dialog, its completer's list has gone.
    reactivateAfterDialog(parent);
    return name;
}

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const QString& preset)
{
    std::optional<QString> name = askFileName(parent, QFileDialog::AcceptSave, preset);
    reactivateAfterDialog(parent);
    return name;
}

void QtDialogs::errorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // file names and captions show literally
    box.exec();
}
