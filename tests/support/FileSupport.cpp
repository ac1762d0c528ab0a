/*
 * Drives Save and Load through the board's real buttons and handles whole files for the tests that
 * compare them.
 */
#include "FileSupport.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "FakeDialogs.h"
#include "board/TBoard.h"

void clickButton(TBoard* board, const char* name)
{
    QTest::mouseClick(board->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

void save(TBoard* board, FakeDialogs& fake, const QString& path)
{
    // The name has to be queued before the click, because the dialog is asked for while the click
    // is being handled.
    fake.files << path;
    clickButton(board, "Button2");
}

void load(TBoard* board, FakeDialogs& fake, const QString& path)
{
    fake.files << path;
    clickButton(board, "Button3");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An empty file gives an empty array, so it can be told from an unreadable one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray layoutFile(const QList<QByteArray>& lines, const QByteArray& end)
{
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + end;
    return bytes;
}
