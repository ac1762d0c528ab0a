/*
 * Takes the place of the program's dialogs while a test runs and answers from queues the test
 * fills beforehand. Each call first appends a Question to asked, then takes the first answer of
 * its queue; with nothing left to take, unscripted fails the test and the caller gets a cancel.
 * The constructor installs the object and the destructor removes it and reports answers nobody
 * took.
 */
#include "FakeDialogs.h"

#include <QTest>

void failTest(const QString& message)
{
    // With no test function running there is nothing to fail, so the message only goes to the log.
    if (!QTest::currentTestFunction()) {
        qCritical("%s", qPrintable(message));
        return;
    }
    if (!QTest::currentTestFailed()) QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

FakeDialogs::FakeDialogs()
{
    setDialogs(this);
}

FakeDialogs::~FakeDialogs()
{
    // Leaves the installed dialogs alone if another object has taken over since.
    if (&dialogs() == this) setDialogs(nullptr);
    QStringList left;
    if (!inputs.isEmpty()) left << QStringLiteral("%1 input box answer(s)").arg(inputs.size());
    if (!confirms.isEmpty()) left << QStringLiteral("%1 confirmation answer(s)").arg(confirms.size());
    if (!files.isEmpty()) left << QStringLiteral("%1 file dialog answer(s)").arg(files.size());
    if (!left.isEmpty()) failTest(QStringLiteral("scripted but never asked for: ") + left.join(QStringLiteral(", ")));
    const QStringList shown = errors();
    if (errorsRead_ < shown.size())
        failTest(QStringLiteral("error box the test never checked: \"%1\"").arg(shown.mid(errorsRead_).join(u'|')));
}

QStringList FakeDialogs::errors() const
{
    QStringList list;
    for (const Question& q : asked)
        if (q.kind == QLatin1String("error")) list << q.text;
    errorsRead_ = int(list.size());
    return list;
}

int FakeDialogs::count(const QString& kind) const
{
    int n = 0;
    for (const Question& q : asked) n += q.kind == kind;
    return n;
}

void FakeDialogs::unscripted(const Question& q)
{
    ++unexpected;
    failTest(
        QStringLiteral("unscripted %1 question \"%2\" \"%3\" (preset \"%4\")").arg(q.kind, q.title, q.text, q.preset));
}

std::optional<QString> FakeDialogs::inputBox(QWidget*, const QString& title, const QString& prompt,
                                             const QString& preset, const QString& accessibleName,
                                             const QString& description)
{
    // Recorded before the queue is looked at, so that unscripted can report it through
    // asked.last(). A nullopt in the queue is a scripted cancel and fails nothing.
    asked.append({QStringLiteral("input"), title, prompt, preset, description, accessibleName});
    if (inputs.isEmpty()) {
        unscripted(asked.last());
        return std::nullopt;
    }
    return inputs.takeFirst();
}

bool FakeDialogs::confirm(QWidget*, const QString& text, const QString& description)
{
    asked.append({QStringLiteral("confirm"), QStringLiteral("Warning"), text, {}, description, {}});
    // With confirms holding one true and confirmAnswer set, the first question gets true and the
    // second goes to confirmAnswer.
    if (!confirms.isEmpty()) return confirms.takeFirst();
    if (confirmAnswer) return confirmAnswer(text);
    unscripted(asked.last());
    return false;
}

// Open and save draw on the same queue, so files must list the names in the order the dialogs come
// up; kind is only recorded.
std::optional<QString> FakeDialogs::nextFile(const QString& kind, const QString& preset)
{
    asked.append({kind, {}, {}, preset, {}, {}});
    if (files.isEmpty()) {
        unscripted(asked.last());
        return std::nullopt;
    }
    return files.takeFirst();
}

std::optional<QString> FakeDialogs::openFileName(QWidget*, const QString& preset)
{
    return nextFile(QStringLiteral("open"), preset);
}

std::optional<QString> FakeDialogs::saveFileName(QWidget*, const QString& preset)
{
    return nextFile(QStringLiteral("save"), preset);
}

void FakeDialogs::errorBox(QWidget*, const QString& message)
{
    asked.append({QStringLiteral("error"), {}, message, {}, {}, {}});
}
