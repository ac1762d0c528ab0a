#pragma once
// Answers the program's modal questions from a script, and records every
// question asked. Installed for its lifetime.

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Dialogs.h"

class FakeDialogs : public Dialogs {
public:
    struct Question {
        QString kind;  // "input", "confirm", "open", "save", "error"
        QString title;
        QString text;  // prompt, confirmation text, error message
        QString preset;
    };

    FakeDialogs();
    ~FakeDialogs() override;

    // Answers, taken in order. An unscripted question is answered "Cancel"
    // and counted in unexpected.
    QList<std::optional<QString>> inputs;
    QList<bool> confirms;
    // Answers the confirmations left once confirms is used up (a random
    // source, a recorder); unset, they count as unexpected.
    std::function<bool(const QString& text)> confirmAnswer;
    QList<std::optional<QString>> files;

    QList<Question> asked;
    int unexpected = 0;

    QStringList errors() const;
    int count(const QString& kind) const;

    std::optional<QString> inputBox(QWidget* parent, const QString& title, const QString& prompt,
                                    const QString& preset) override;
    bool confirm(QWidget* parent, const QString& text) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& preset) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& preset) override;
    void errorBox(QWidget* parent, const QString& message) override;

private:
    std::optional<QString> nextFile(const QString& kind, const QString& preset);
};
