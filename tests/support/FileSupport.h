#pragma once
// Helpers for the tests of Save and Load: press a board's buttons with the
// file name scripted, build a layout file from its lines, and read or write a
// file whole.

#include <QByteArray>
#include <QList>
#include <QString>

class FakeDialogs;
class TBoard;

// A left click on the board's push button of that object name.
void clickButton(TBoard* board, const char* name);

// Save ("Button2") and Load ("Button3") with the file dialog answered by path.
void save(TBoard* board, FakeDialogs& fake, const QString& path);
void load(TBoard* board, FakeDialogs& fake, const QString& path);

// The whole file; "<cannot read>" when it cannot be read.
QByteArray readFile(const QString& path);
// Makes bytes the whole file; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes);

// A layout file of these lines, each followed by end (CR LF, as Save writes).
QByteArray layoutFile(const QList<QByteArray>& lines, const QByteArray& end = "\r\n");
