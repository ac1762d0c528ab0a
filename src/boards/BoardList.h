#pragma once
// The boards the program offers, each one record (board/BoardRecord.h), in the
// launcher's order. The launcher, the tests, the benchmarks and the screenshot
// tool walk this list; adding a board is adding its record here.

#include <QList>
#include <memory>

#include "board/BoardRecord.h"

class QWidget;
class TBoard;

const BoardRecord& eightItemBoard();
const BoardRecord& fiveItemBoard();
const BoardRecord& fourItemBoard();

// Every board, in the launcher's order.
const QList<const BoardRecord*>& boardList();

// A new board of a record, with owner (not shown yet).
std::unique_ptr<TBoard> createBoard(const BoardRecord& record, QWidget* owner = nullptr);
