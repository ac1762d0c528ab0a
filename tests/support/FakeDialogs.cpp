#include "FakeDialogs.h"

FakeDialogs::FakeDialogs()
{
    setDialogs(this);
}

FakeDialogs::~FakeDialogs()
{
    setDialogs(nullptr);
}

QStringList FakeDialogs::errors() const
{
    QStringList list;
    for (const Question& q : asked)
        if (q.kind == QLatin1String("error")) list << q.text;
    return list;
}

int FakeDialogs::count(const QString& kind) const
{
    int n = 0;
    for (const Question& q : asked) n += q.kind == kind;
    return n;
}

std::optional<QString> FakeDialogs::inputBox(QWidget*, const QString& title, const QString& prompt,
                                             const QString& preset)
{
    asked.append({QStringLiteral("input"), title, prompt, preset});
    if (inputs.isEmpty()) {
        ++unexpected;
        return std::nullopt;
    }
    return inputs.takeFirst();
}

bool FakeDialogs::confirm(QWidget*, const QString& text)
{
    asked.append({QStringLiteral("confirm"), QStringLiteral("Warning"), text, {}});
    if (!confirms.isEmpty()) return confirms.takeFirst();
    if (confirmAnswer) return confirmAnswer(text);
    ++unexpected;
    return false;
}

std::optional<QString> FakeDialogs::nextFile(const QString& kind, const QString& preset)
{
    asked.append({kind, {}, {}, preset});
    if (files.isEmpty()) {
        ++unexpected;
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
    asked.append({QStringLiteral("error"), {}, message, {}});
}
