// The program's own dialogs (QtDialogs), driven as a user would: the input
// box, the warning confirmation, the error box and the file dialogs; and a
// board that asks through them.

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "FileSupport.h"
#include "TestSupport.h"
#include "boards/FRMLogi_vier_vier.h"
#include "platform/Dialogs.h"
#include "platform/TLabel.h"

namespace {

// Answers the modal dialogs that open while it lives, one step for each, in
// order: a timer looks for the active modal widget. A step only records what
// it sees and acts; the test checks afterwards (a failed check inside a step
// would leave the dialog open). A dialog beyond the steps is rejected and
// counted, so that no test hangs.
class ModalAnswerer {
public:
    using Step = std::function<void(QWidget*)>;

    // Polling starts here, so the answerer has to exist before the call that opens a dialog. That
    // call blocks in the dialog's own event loop; the timer fires inside that loop, which is how a
    // step runs while the test itself is waiting.
    explicit ModalAnswerer(QList<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    // Counted before the step runs, so it gives the number of dialogs that met a step, not what a
    // step achieved. Tests compare it with the number of steps to show that each expected dialog
    // did open.
    int answered = 0;
    int unexpected = 0;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The same dialog stays the active modal widget over many ticks of 10 ms; without the
        // comparison with current_ it would use up the steps meant for the dialogs after it.
        if (!modal || modal == current_) return;
        current_ = modal;
        if (steps_.isEmpty()) {
            ++unexpected;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        ++answered;
        // The step leaves the list before it is called, so the next dialog finds the next step in
        // front.
        steps_.takeFirst()(modal);
    }

    QList<Step> steps_;
    QTimer timer_;
    // A QPointer becomes null when its dialog is destroyed. A later dialog that happens to get the
    // same address is therefore still taken for a new one.
    QPointer<QWidget> current_;
};

// How far the dialog's centre lies from the centre of its screen. A few
// pixels are allowed: a box settles its final size as it shows itself.
int offCentre(const QWidget* dialog)
{
    // The frame is included on one side and the space taken by panels or task bars left out on the
    // other, so both centres are those a user sees.
    const QPoint d = dialog->frameGeometry().center() - dialog->screen()->availableGeometry().center();
    // Horizontal and vertical distance added up: 3 pixels right and 4 pixels up give 7. The tests
    // accept up to 10.
    return d.manhattanLength();
}

// What a step saw of a dialog.
struct Seen {
    // "input", "message", "save" or "open" when the expected dialog came; otherwise the class name
    // of the widget that came instead, so that a failed comparison names it.
    QString kind;
    // The window title; for a file dialog, the folder it shows.
    QString title;
    // The prompt of an input box, the message of a message box, or what the name field of a file
    // dialog held before the step changed it.
    QString text;
    QString selected;
    // The -1 here and below means not recorded. As -1 would pass a check such as offCentre <= 10,
    // the tests compare kind first.
    int maxLength = -1;
    int offCentre = -1;
    int icon = -1;
    int buttons = 0;
    bool okIsDefault = false;
    bool cancelIsEscape = false;
    // Starts as AutoText, so a test that expects PlainText cannot pass on a box whose label was
    // not found.
    Qt::TextFormat format = Qt::AutoText;
    // What a screen reader is told the box is about: the box's own
    // description, and that of the control with the focus.
    QString description;
    QString focusDescription;
    QString name;  // what a screen reader calls the box
};

// Records an input box and types into it.
ModalAnswerer::Step typeIntoInputBox(Seen& seen, const QString& typed, Qt::Key finalKey)
{
    // The step runs after this function has returned, so typed and finalKey are copied. The Seen
    // is held by reference and must outlive the answerer; the tests declare it first.
    return [&seen, typed, finalKey](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        auto* edit = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
        // Reached for another kind of dialog as well as for an input box without a field. Closing
        // the widget lets the blocked call return, and the test then fails on kind instead of
        // hanging.
        if (!edit) {
            seen.kind = widget->metaObject()->className();
            widget->close();
            return;
        }
        seen.kind = QStringLiteral("input");
        seen.title = dialog->windowTitle();
        if (auto* prompt = dialog->findChild<QLabel*>()) seen.text = prompt->text();
        // Read before any key is sent, as typing replaces the selection. Equal to the preset, it
        // shows that the box opens with its whole text selected.
        seen.selected = edit->selectedText();
        seen.maxLength = edit->maxLength();
        seen.offCentre = offCentre(dialog);
        seen.description = dialog->accessibleDescription();
        seen.focusDescription = edit->accessibleDescription();
        seen.name = dialog->accessibleName();
        QTest::keyClicks(edit, typed);
        // The final key goes last because it ends the dialog: Return or Enter accepts it, Escape
        // cancels it.
        QTest::keyClick(edit, finalKey);
    };
}

// Records a message box and presses a key on it.
ModalAnswerer::Step pressOnMessageBox(Seen& seen, Qt::Key key)
{
    // As with the input box, the key is copied and the Seen is referred to, so the Seen must
    // outlive the answerer.
    return [&seen, key](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            seen.kind = widget->metaObject()->className();
            widget->close();
            return;
        }
        seen.kind = QStringLiteral("message");
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = int(box->standardButtons());
        // The first half matters when a box has no default button and no OK button: both pointers
        // would be null, and the comparison alone would give true. The escape button below is
        // tested in the same way.
        seen.okIsDefault = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Ok);
        seen.cancelIsEscape = box->escapeButton() && box->escapeButton() == box->button(QMessageBox::Cancel);
        seen.offCentre = offCentre(box);
        seen.description = box->accessibleDescription();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) seen.focusDescription = ok->accessibleDescription();
        // Qt gives this object name to the label that shows the message. Its text replaces the one
        // taken from box->text(), so the tests compare what is on the screen, and its format tells
        // whether tags would be interpreted.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.format = label->textFormat();
            seen.text = label->text();
        }
        QTest::keyClick(box, key);
    };
}

// Records the folder a file dialog starts in and cancels it.
ModalAnswerer::Step cancelFileDialog(QString& folder)
{
    return [&folder](QWidget* widget) {
        // The folder stays as it was if another kind of dialog comes up, so the test's comparison
        // with a real path fails.
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) folder = dialog->directory().absolutePath();
        // Closing a visible QDialog rejects it, so the caller gets the result of a cancelled
        // dialog.
        widget->close();
    };
}

// Records a file dialog, fills in its name field (unless name is empty) and accepts.
ModalAnswerer::Step chooseInFileDialog(Seen& seen, const QString& name)
{
    return [&seen, name](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // The object name of the name field in Qt's own file dialog. A native dialog has no such
        // child, which is why initMain turns native dialogs off.
        auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
            seen.kind = widget->metaObject()->className();
            widget->close();
            return;
        }
        seen.kind = dialog->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("save") : QStringLiteral("open");
        // Text and folder are read before the name is filled in, so they show what the dialog
        // offered by itself.
        seen.text = edit->text();
        seen.title = dialog->directory().absolutePath();
        if (!name.isEmpty()) edit->setText(name);
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
        // call is virtual, so QFileDialog's own version still runs, with its checks on the chosen
        // name.
        static_cast<QDialog*>(dialog)->accept();
    };
}

}  // namespace

// Drives the dialogs in two ways. Some tests call a QtDialogs directly and check its return value;
// the others hold a RealDialogs while a board is clicked, and check the board or its file. In
// both, a ModalAnswerer is set up first, the call or click blocks until the steps have closed the
// dialogs, and the checks follow. The RealDialogs is declared before the board, so it outlives it.
class RealDialogsTest : public QObject {
    Q_OBJECT

public:
    // Before the application exists: Qt's own dialogs, never the desktop's,
    // and no settings of the user's touched.
    static void initMain()
    {
        // The steps find fields and labels as child widgets, which exist in Qt's own dialogs
        // alone.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Moves the standard locations for settings and data to separate test folders.
        QStandardPaths::setTestModeEnabled(true);
    }

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void inputBox_data();
    void inputBox();
    void inputBoxKeepsOneLineWithinTheLimit_data();
    void inputBoxKeepsOneLineWithinTheLimit();
    void confirmation_data();
    void confirmation();
    void errorBoxShowsPlainText();
    void fileDialogs_data();
    void fileDialogs();
    void fileDialogNeverReadsAFileToListIt();
    void fileDialogsStartWhereTheProgramStartedUntilUsed();
    void boardRenamesALabelThroughTheInputBox();
    void boardReportsAMissingFileInTheErrorBox();
    void boardKeepsTheFocusWhenAFileDialogClosesUnderItsList_data();
    void boardKeepsTheFocusWhenAFileDialogClosesUnderItsList();
    void saveUnderAFileSizeLimitKeepsTheOldFile();
    void pastedLineBreakNeverReachesTheLayoutFile();
};

void RealDialogsTest::inputBox_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    // An empty optional stands for a cancelled box, which differs from OK on an empty text.
    QTest::addColumn<std::optional<QString>>("result");
    // The limit the field should report: 255, or the length of the preset where that is longer.
    QTest::addColumn<int>("maxLength");
    const QString long300 = QString(300, u'm');
    QTest::newRow("typing replaces the preset, Enter is OK")
        << "Jan"
        << "Piet" << int(Qt::Key_Return) << std::optional<QString>("Piet") << 255;
    // Nothing is typed, so the preset comes back. Key_Enter is the key of the numeric keypad,
    // Key_Return the one of the main block; the rows cover both.
    QTest::newRow("Enter on the untouched preset") << "Jan"
                                                   << "" << int(Qt::Key_Enter) << std::optional<QString>("Jan") << 255;
    // The typed text is lost with the box: the result is no text at all, neither "Piet" nor the
    // preset.
    QTest::newRow("Escape cancels") << "Jan"
                                    << "Piet" << int(Qt::Key_Escape) << std::optional<QString>() << 255;
    // Of the 300 characters typed into an empty field the first 255 are kept, and the rest are
    // refused without closing the box.
    QTest::newRow("typing stops at 255 characters")
        << "" << QString(300, u'x') << int(Qt::Key_Return) << std::optional<QString>(QString(255, u'x')) << 255;
    // With a limit of 255 the field would cut this preset as it is set, and a plain OK would
    // shorten the name. The limit grows to 300 instead.
    QTest::newRow("a longer preset is offered whole")
        << long300 << "" << int(Qt::Key_Return) << std::optional<QString>(long300) << 300;
}

void RealDialogsTest::inputBox()
{
    QFETCH(QString, preset);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(std::optional<QString>, result);
    QFETCH(int, maxLength);
    Seen seen;
    ModalAnswerer answerer({typeIntoInputBox(seen, typed, Qt::Key(key))});
    QtDialogs dialogs;
    // Returns once the step has sent its final key, so everything in seen is filled in by the
    // checks below.
    const std::optional<QString> text =
        dialogs.inputBox(nullptr, QStringLiteral("What caption ??"), QStringLiteral("Geef de naam"), preset,
                         QStringLiteral("Caption"), {});

    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(seen.kind, QStringLiteral("input"));
    QCOMPARE(seen.title, QStringLiteral("What caption ??"));
    QCOMPARE(seen.name, QStringLiteral("Caption"));  // for a screen reader; the title stays
    QCOMPARE(seen.text, QStringLiteral("Geef de naam"));
    QCOMPARE(seen.selected, preset);
    QCOMPARE(seen.maxLength, maxLength);
    // The message shows the measured distance when the check fails.
    QVERIFY2(seen.offCentre <= 10, QByteArray::number(seen.offCentre));
    QCOMPARE(text, result);
}

void RealDialogsTest::inputBoxKeepsOneLineWithinTheLimit_data()
{
    // Each action is "key:<name>[*count]" (modifiers as in "Shift+Left"), "type:<text>", "paste:<text>" or
    // "drop:<text>" (a drop at the start of the field).
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("result");
    const QString m300(300, u'm');
    // End drops the selection the box opens with; without it the typing would replace the preset.
    // The field is then full at 300, so all three letters are refused.
    QTest::newRow("longer preset: typing at its end adds nothing")
        << m300 << QStringList{"key:End", "type:abc"} << m300;
    // 300 less 3 is 297, which leaves room for "abc"; the "d" would be character 301.
    QTest::newRow("longer preset: shortened, then typed back to its length at most")
        << m300 << QStringList{"key:End", "key:Backspace*3", "type:abcd"} << QString(297, u'm') + "abc";
    // Two characters replace three, so the result is 299 long and nothing is refused.
    QTest::newRow("longer preset: typing over three selected characters")
        << m300 << QStringList{"key:End", "key:Shift+Left*3", "type:AB"} << QString(297, u'm') + "AB";
    // The first letter typed removes the three selected characters, leaving 297. "ABC" fills the
    // field to 300 and "DEF" is refused.
    QTest::newRow("longer preset: typing over a selection stops at its length")
        << m300 << QStringList{"key:Home", "key:Shift+Right*3", "type:ABCDEF"} << "ABC" + QString(297, u'm');
    // Six characters are pasted where three were selected: three fit, the other three are dropped.
    QTest::newRow("longer preset: a paste over a selection is cut to its length")
        << m300 << QStringList{"key:End", "key:Shift+Left*3", "paste:pqrstu"} << QString(297, u'm') + "pqr";
    // 300 less 50 is 250, and eight letters make 258. This passes 255, so the limit has to stay at
    // the preset's length even after the text has become shorter than the usual limit.
    QTest::newRow("longer preset: shortened below 255, typing goes on to its length")
        << m300 << QStringList{"key:End", "key:Backspace*50", "type:abcdefgh"} << QString(250, u'm') + "abcdefgh";
    QTest::newRow("longer preset: replaced") << m300 << QStringList{"type:Piet"} << "Piet";
    // The preset is still fully selected, so the whole 300 is free and 100 of the 400 pasted
    // characters are lost.
    QTest::newRow("longer preset: replaced by a longer paste, cut to its length")
        << m300 << QStringList{"paste:" + QString(400, u'p')} << QString(300, u'p');
    QTest::newRow("paste: cut at the line feed") << "Jan" << QStringList{"paste:Anna\nBert"} << "Anna";
    QTest::newRow("paste: cut at CR LF") << "Jan" << QStringList{"paste:Anna\r\nBert\r\n"} << "Anna";
    QTest::newRow("paste: cut at the carriage return") << "Jan" << QStringList{"paste:Anna\rBert"} << "Anna";
    // Nothing stands before the break, yet the paste still replaces the selected "Jan", which
    // leaves the field empty.
    QTest::newRow("paste: a line break first brings nothing") << "Jan" << QStringList{"paste:\nBert"} << "";
    // The zero is added as a QChar, so that it becomes part of the action's text instead of ending
    // a literal.
    QTest::newRow("paste: cut at a zero character")
        << "" << QStringList{QStringLiteral("paste:An") + QChar(0) + "na"} << "An";
    // The cursor stands after the "J". The "x" goes in there, the "y" after the break is dropped,
    // and "an" is not cut along with it.
    QTest::newRow("paste: the text around it stays")
        << "Jan" << QStringList{"key:Home", "key:Right", "paste:x\ny"} << "Jxan";
    // The usual limit of 255 leaves room for five characters after 250, so "gh" is lost.
    QTest::newRow("paste: cut to the room left")
        << QString(250, u'a') << QStringList{"key:End", "paste:bcdefgh"} << QString(250, u'a') + "bcdef";
    QTest::newRow("drop: cut at the line feed") << "" << QStringList{"drop:Anna\nBert"} << "Anna";
    // A drop lands where it is released, not on the selection: "Jan" is selected as the box opens
    // and still stays.
    QTest::newRow("drop: before the text") << "Jan" << QStringList{"drop:Anna\r\nBert"} << "AnnaJan";
}

void RealDialogsTest::inputBoxKeepsOneLineWithinTheLimit()
{
    QFETCH(QString, preset);
    QFETCH(QStringList, actions);
    QFETCH(QString, result);
    ModalAnswerer answerer({[&actions](QWidget* widget) {
        auto* edit = widget->findChild<QLineEdit*>();
        if (!edit) {
            widget->close();
            return;
        }
        for (const QString& action : std::as_const(actions)) {
            const QString what = action.section(u':', 0, 0);
            // Everything after the first colon, so a text that has colons of its own stays whole.
            const QString arg = action.section(u':', 1);
            if (what == QLatin1String("type")) {
                QTest::keyClicks(edit, arg);
            } else if (what == QLatin1String("paste")) {
                // Goes through the real clipboard, so the field handles it as a user's paste; what
                // the clipboard held before is replaced.
                QGuiApplication::clipboard()->setText(arg);
                QTest::keySequence(edit, QKeySequence::Paste);
            } else if (what == QLatin1String("drop")) {
                QMimeData data;
                data.setText(arg);
                // One pixel from the left edge, which puts the drop before the first character.
                const QPoint at(1, edit->height() / 2);
                // QApplication passes a drop on to the widget that accepted the drag as it
                // entered, so this event has to be sent first.
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(edit, &enter);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(edit, &drop);
            } else {
                // "Backspace*3" gives the name "Backspace" and the count 3; a name without a star
                // is pressed once.
                const int times = arg.contains(u'*') ? arg.section(u'*', 1).toInt() : 1;
                const QKeySequence key(arg.section(u'*', 0, 0));
                // The parsed sequence yields key and modifiers apart: "Shift+Left" becomes
                // Key_Left with the Shift modifier.
                for (int i = 0; i < times; ++i) QTest::keyClick(edit, key[0].key(), key[0].keyboardModifiers());
            }
        }
        // Accepts the box after the last action. If an action had closed it already, the
        // comparison of the result would show it.
        QTest::keyClick(edit, Qt::Key_Return);
    }});
    QtDialogs dialogs;
    const std::optional<QString> text =
        dialogs.inputBox(nullptr, QStringLiteral("naam"), QStringLiteral("geefnaam"), preset, {}, {});
    QCOMPARE(answerer.unexpected, 0);
    // Must come before the text is read: a cancelled box returns an empty optional.
    QVERIFY(text);
    QCOMPARE(*text, result);
}

void RealDialogsTest::confirmation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("result");
    // Both rows use the keyboard alone, so the result depends on which button is the default and
    // which one answers Escape.
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << false;
}

void RealDialogsTest::confirmation()
{
    QFETCH(int, key);
    QFETCH(bool, result);
    Seen seen;
    ModalAnswerer answerer({pressOnMessageBox(seen, Qt::Key(key))});
    QtDialogs dialogs;
    // Names what the question is about. It is handed over beside the question and must turn up in
    // the description, not in the text shown.
    const QString about = QStringLiteral("grid 6 of 6; water, frog: yes, to become no");
    const bool ok = dialogs.confirm(nullptr, QStringLiteral("Weet u het zeker ?"), about);

    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(seen.kind, QStringLiteral("message"));
    QCOMPARE(seen.title, QStringLiteral("Warning"));
    QCOMPARE(seen.text, QStringLiteral("Weet u het zeker ?"));
    QCOMPARE(seen.icon, int(QMessageBox::Warning));
    // Compares the whole set of buttons, so an extra one fails the test just as a missing one
    // does.
    QCOMPARE(seen.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.cancelIsEscape);
    QVERIFY2(seen.offCentre <= 10, QByteArray::number(seen.offCentre));
    // The description is for the screen reader, beside the text shown; on
    // Qt 6.8, where Orca 48 reads it in place of the text, it starts with
    // the question.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(seen.description, QStringLiteral("Weet u het zeker ? ") + about);
#else
    QCOMPARE(seen.description, about);
#endif
    // Heard once, as the box opens: not again with the focused button.
    QCOMPARE(seen.focusDescription, QString());
    QCOMPARE(ok, result);
}

void RealDialogsTest::errorBoxShowsPlainText()
{
    Seen seen;
    ModalAnswerer answerer({pressOnMessageBox(seen, Qt::Key_Return)});
    QtDialogs dialogs;
    // File names may hold characters that look like markup. The tags and the ampersand have to
    // appear as typed; as rich text the name would turn bold and the image tag would vanish from
    // the message.
    const QString message = QStringLiteral("Cannot open file <b>x</b> & <img src=y>.lay.");
    dialogs.errorBox(nullptr, message);

    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(seen.kind, QStringLiteral("message"));
    QCOMPARE(seen.title, QApplication::applicationName());
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    QCOMPARE(seen.buttons, int(QMessageBox::Ok));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.text, message);
}

void RealDialogsTest::fileDialogs_data()
{
    QTest::addColumn<bool>("saving");
    // Preset and typed are separate so that a row can show either a name filled in by the user or
    // the offered name accepted as it is.
    QTest::addColumn<QString>("preset");  // a file name in the test's folder, or empty
    QTest::addColumn<QString>("typed");   // likewise
    QTest::addColumn<QString>("chosen");
    QTest::newRow("save: a new name") << true << ""
                                      << "new.lay"
                                      << "new.lay";
    // A question would be a second dialog without a step; it would be rejected and counted as
    // unexpected.
    QTest::newRow("save: an existing file, no question") << true << ""
                                                         << "existing.lay"
                                                         << "existing.lay";
    // The dialog hands back the name although there is no such file; reporting that is left to the
    // board, as boardReportsAMissingFileInTheErrorBox shows.
    QTest::newRow("open: a file that does not exist") << false << ""
                                                      << "missing.lay"
                                                      << "missing.lay";
    QTest::newRow("save: the preset") << true << "existing.lay"
                                      << ""
                                      << "existing.lay";
    QTest::newRow("open: the preset") << false << "existing.lay"
                                      << ""
                                      << "existing.lay";
}

void RealDialogsTest::fileDialogs()
{
    QFETCH(bool, saving);
    QFETCH(QString, preset);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("existing.lay")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // An empty name stays empty, since it means no preset or nothing to type. Joined to the folder
    // it would become a path.
    auto inDir = [&](const QString& name) { return name.isEmpty() ? name : dir.filePath(name); };

    Seen seen;
    ModalAnswerer answerer({chooseInFileDialog(seen, inDir(typed))});
    QtDialogs dialogs;
    const std::optional<QString> name =
        saving ? dialogs.saveFileName(nullptr, inDir(preset)) : dialogs.openFileName(nullptr, inDir(preset));

    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answerer.unexpected, 0);  // no question before a file is replaced
    QCOMPARE(seen.kind, saving ? QStringLiteral("save") : QStringLiteral("open"));
    if (!preset.isEmpty()) {
        // The preset goes in as a full path and is offered in two parts: the bare name in the
        // field and its folder as the one shown.
        QCOMPARE(seen.text, preset);
        QCOMPARE(seen.title, dir.path());
    }
    QCOMPARE(name, std::optional<QString>(dir.filePath(chosen)));
}

void RealDialogsTest::fileDialogNeverReadsAFileToListIt()
{
    // Two files whose names say nothing: one holds an image, one text. A type
    // told by name alone is the same for both; reading a file to tell it
    // (which blocks on some files, /proc/kmsg) would tell them apart.
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("holiday"));
    const QString text = dir.filePath(QStringLiteral("notes"));
    QFile imageFile(image);
    QVERIFY(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    imageFile.close();
    QFile textFile(text);
    QVERIFY(textFile.open(QIODevice::WriteOnly));
    textFile.write("just some words\n");
    textFile.close();
    QFileIconProvider qtOwn;
    // Makes sure the two files can show the difference: a provider that looks at contents tells
    // them apart. Without this, equal types further down would prove nothing.
    QVERIFY(qtOwn.type(QFileInfo(image)) != qtOwn.type(QFileInfo(text)));

    QStringList types;
    bool listed = false;
    ModalAnswerer answerer({[&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (dialog) {
            auto* model = dialog->findChild<QFileSystemModel*>();
            // The model fills in the background, so the step keeps processing events until both
            // files are listed. That gives the dialog the occasion to ask for their types.
            listed =
                QTest::qWaitFor([&] { return model && model->index(image).isValid() && model->index(text).isValid(); });
            // Asks the provider the dialog really uses for the image, the text and the folder, in
            // that order; the checks rely on it.
            if (const QAbstractFileIconProvider* provider = dialog->iconProvider())
                types << provider->type(QFileInfo(image)) << provider->type(QFileInfo(text))
                      << provider->type(QFileInfo(dir.path()));
        }
        widget->close();
    }});
    QtDialogs dialogs;
    QCOMPARE(dialogs.openFileName(nullptr, dir.filePath(QStringLiteral("x.lay"))), std::nullopt);
    QCOMPARE(answerer.answered, 1);
    QVERIFY(listed);
    // Comes before the entries are used: the list is empty if another dialog came or it had no
    // provider.
    QCOMPARE(types.size(), 3);
    QCOMPARE(types[0], types[1]);
    QVERIFY(types[0] != types[2]);  // a folder is still told from a file
}

void RealDialogsTest::fileDialogsStartWhereTheProgramStartedUntilUsed()
{
    // One board saves in another folder; its load dialog and the next
    // board's dialogs still start where the program started.
    RealDialogs real;
    QTemporaryDir dir;
    const QString started = QDir::currentPath();
    // If both folders were the same, the checks at the end could not tell a remembered folder from
    // the starting one.
    QVERIFY(dir.path() != started);
    const QString saved = dir.filePath(QStringLiteral("first.lay"));
    Seen firstSave;
    Seen saveAgain;
    QString firstLoad;
    QString nextSave;
    QString nextLoad;
    {
        // The first board lives in a block of its own, as does its answerer, so the dialogs opened
        // later belong to the second board and meet the second answerer.
        auto board = showBoard<TFRLogi_vier_vier>();
        QVERIFY(board);
        // In the order of the clicks below: save under a new name, cancel a load, then save again
        // with an empty name, which accepts whatever the dialog offers.
        ModalAnswerer answerer(
            {chooseInFileDialog(firstSave, saved), cancelFileDialog(firstLoad), chooseInFileDialog(saveAgain, {})});
        clickButton(board.get(), "Button2");
        clickButton(board.get(), "Button3");
        clickButton(board.get(), "Button2");
        QCOMPARE(answerer.answered, 3);
        QCOMPARE(answerer.unexpected, 0);
    }
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    ModalAnswerer answerer({cancelFileDialog(nextSave), cancelFileDialog(nextLoad)});
    clickButton(board.get(), "Button2");
    clickButton(board.get(), "Button3");
    QCOMPARE(answerer.answered, 2);

    // No preset is expected at the first save, so its folder is the starting folder itself.
    QCOMPARE(firstSave.title, started);
    QCOMPARE(firstLoad, started);
    QCOMPARE(saveAgain.title, dir.path());  // its own last name is its preset
    QCOMPARE(nextSave, started);
    QCOMPARE(nextLoad, started);
}

void RealDialogsTest::boardRenamesALabelThroughTheInputBox()
{
    RealDialogs real;
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    auto* label = board->findChild<TLabel*>(QStringLiteral("ALabel2"));
    Seen seen;
    ModalAnswerer answerer({typeIntoInputBox(seen, QStringLiteral("Kees"), Qt::Key_Return)});
    // The click opens the input box and returns after the box has closed, so the label can be
    // checked right away.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());

    QCOMPARE(answerer.answered, 1);
    QCOMPARE(seen.title, QStringLiteral("What caption ??"));
    QCOMPARE(seen.text, QStringLiteral("Geef de naam"));
    // The label's present caption is offered as the preset, selected.
    QCOMPARE(seen.selected, QStringLiteral("A"));
    // A screen reader hears which label the box renames, with the field.
    QCOMPARE(seen.description, QStringLiteral("Renames the item of column 2 in grids 1, 4 and 6, not named yet"));
    QCOMPARE(seen.focusDescription, QString());  // said once, with the title
    QCOMPARE(seen.name, QString());              // called by its title
    QCOMPARE(label->Caption(), QStringLiteral("Kees"));
    // A second label with the same font measures the new caption, so the expected position holds
    // whatever fonts the machine has.
    TLabel scratch;
    scratch.setFont(label->font());
    scratch.setCaption(QStringLiteral("Kees"));
    // The top of the label lies above 80 by the width of its caption: a caption 30 pixels wide
    // puts it at 50. A rename therefore has to move the label, not just change its text.
    QCOMPARE(label->pos(), QPoint(230, 80 - scratch.Width()));
}

void RealDialogsTest::boardReportsAMissingFileInTheErrorBox()
{
    RealDialogs real;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.lay"));
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    Seen open;
    Seen error;
    // The error box opens after the file dialog has been accepted, within the same click, so one
    // answerer needs both steps.
    ModalAnswerer answerer({chooseInFileDialog(open, missing), pressOnMessageBox(error, Qt::Key_Return)});
    QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);

    QCOMPARE(answerer.answered, 2);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(open.kind, QStringLiteral("open"));
    QCOMPARE(error.icon, int(QMessageBox::Critical));
    // The message holds the full path just as it was filled in.
    QCOMPARE(error.text, "Cannot open file " + missing + '.');
}

void RealDialogsTest::boardKeepsTheFocusWhenAFileDialogClosesUnderItsList_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Save") << "Button2";
    QTest::newRow("Load") << "Button3";
}

void RealDialogsTest::boardKeepsTheFocusWhenAFileDialogClosesUnderItsList()
{
    // Return on a name the completer lists: its list is still open when the
    // window system hands the keyboard back to the board, and the dialog
    // closes with it. The board is then the active window again, its button
    // focused, so that keys and a screen reader find it.
    QFETCH(QString, button);
    RealDialogs real;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("week12.lay"));
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    board->activateWindow();
    // The board has to be the active window beforehand, or the check at the end would not show
    // that it got its place back.
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    Seen saved;
    {
        // A file to load: saved first.
        ModalAnswerer answerer({chooseInFileDialog(saved, file)});
        QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QCOMPARE(answerer.answered, 1);
    }
    auto* pressed = board->findChild<QPushButton*>(button);
    // Focus goes to the button explicitly, since for the Load row the save before it used another
    // one.
    pressed->setFocus();
    // Becomes null when the popup is destroyed. As the popup is a child of the dialog, this also
    // tells that the dialog is gone.
    QPointer<QWidget> list;
    Seen seen;
    // The answerer of the save has ended with its block. Still alive, with no steps left, it could
    // reject this dialog before the step here ran.
    ModalAnswerer answerer({[&](QWidget* dialog) {
        // A bare popup stands in for the completer's list, so the situation does not depend on
        // when a real list would appear.
        list = new QWidget(dialog, Qt::Popup);
        list->show();
        // The activation is asked for while the popup is open, and the events are processed at
        // once, so the board can become active before the dialog closes.
        board->windowHandle()->requestActivate();
        QCoreApplication::processEvents();
        // Builds the usual step and runs it on the spot, so the dialog is accepted with the popup
        // still open.
        chooseInFileDialog(seen, file)(dialog);
    }});
    // Space presses the focused button, which is the way a keyboard user opens the dialog.
    QTest::keyClick(pressed, Qt::Key_Space);

    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answerer.unexpected, 0);
    QVERIFY(!list);
    QCOMPARE(QApplication::activeWindow(), board.get());
    QCOMPARE(QApplication::focusWidget(), pressed);
}

void RealDialogsTest::saveUnderAFileSizeLimitKeepsTheOldFile()
{
    // A file with a second name is written in place; a file-size limit
    // (ulimit -f) stops the write: the error box says so, the program goes
    // on and the file keeps its old text.
#ifdef Q_OS_WIN
    QSKIP("Windows has no file-size limit to make a write fail, and replaces a file with a second name");
#else
    RealDialogs real;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.lay"));
    // 22 bytes, well under the limit of 100 set below.
    const QByteArray old = "the previous content\r\n";
    {
        // The block closes the file, so its content is on disk before the second name is made and
        // the board writes to it.
        QFile previous(file);
        QVERIFY(previous.open(QIODevice::WriteOnly) && previous.write(old) == old.size());
    }
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(dir.filePath("second.lay")).constData()), 0);
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    Seen save;
    Seen error;
    ModalAnswerer answerer({chooseInFileDialog(save, file), pressOnMessageBox(error, Qt::Key_Return)});
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limit = previous;
    // Changes the soft limit alone. The hard limit stays as it was, so the process is allowed to
    // raise the soft one again afterwards.
    limit.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Going over this limit raises SIGXFSZ, which ends a process by default. Getting past this
    // click thus shows that the program survived it and received a write error.
    QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    // Restored before the checks on the dialogs: a failed QCOMPARE leaves the function at once,
    // and the limit would then hold for the tests that follow.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &previous), 0);

    QCOMPARE(answerer.answered, 2);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(save.kind, QStringLiteral("save"));
    QCOMPARE(error.icon, int(QMessageBox::Critical));
    QCOMPARE(error.text, QStringLiteral("Stream write error."));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Compares the content byte for byte, so neither a partly written layout nor an emptied file
    // passes.
    QCOMPARE(saved.readAll(), old);
#endif
}

void RealDialogsTest::pastedLineBreakNeverReachesTheLayoutFile()
{
    RealDialogs real;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.lay"));
    Seen seen;
    // Captures nothing, so it depends on no local of the test while the dialog is open.
    const auto pasteIntoInputBox = [](QWidget* widget) {
        auto* edit = widget->findChild<QLineEdit*>();
        if (!edit) {
            widget->close();
            return;
        }
        // Has a break in the middle and one at the end; everything from the first on must be
        // dropped.
        QGuiApplication::clipboard()->setText(QStringLiteral("Anna\r\nBert\n"));
        QTest::keySequence(edit, QKeySequence::Paste);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    {
        auto board = showBoard<TFRLogi_vier_vier>();
        QVERIFY(board);
        auto* label = board->findChild<TLabel*>(QStringLiteral("ALabel2"));
        // The input box opens at the click on the label and the save dialog at the click on the
        // button; both clicks share this answerer.
        ModalAnswerer answerer({pasteIntoInputBox, chooseInFileDialog(seen, file)});
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        QCOMPARE(label->Caption(), QStringLiteral("Anna"));
        QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QCOMPARE(answerer.answered, 2);
        QCOMPARE(answerer.unexpected, 0);  // no error box
    }
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The layout has 24 lines. A pasted break that got through would raise these counts, and a
    // lone one of either kind would make them differ.
    QCOMPARE(bytes.count('\n'), 24);
    QCOMPARE(bytes.count('\r'), 24);
    QVERIFY(bytes.contains("Anna\r\n"));

    // A new board reads the file back, so the caption checked at the end can come from the file
    // and not from the board that was renamed.
    auto board = showBoard<TFRLogi_vier_vier>();
    QVERIFY(board);
    ModalAnswerer answerer({chooseInFileDialog(seen, file)});
    QTest::mouseClick(board->findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answerer.unexpected, 0);  // no error box
    QCOMPARE(board->findChild<TLabel*>(QStringLiteral("ALabel2"))->Caption(), QStringLiteral("Anna"));
}

// Calls initMain before it creates the QApplication, then runs the private slots in the order of
// their declaration.
QTEST_MAIN(RealDialogsTest)
#include "tst_realdialogs.moc"
