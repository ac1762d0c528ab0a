#pragma once
// Answers the program's modal questions from a script, and records every
// question asked. Installed for its lifetime.
//
// Strict: a question the script does not answer, an answer the script holds
// that no question took, or an error box the test never read (errors())
// fails the running test.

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
        QString description;  // what a screen reader is told the question is about
        QString name;         // what a screen reader calls the box, if not its title
    };

    FakeDialogs();
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // Answers, taken in order. An unscripted question is answered "Cancel",
    // counted in unexpected, and fails the test.
    QList<std::optional<QString>> inputs;
    QList<bool> confirms;
    // Answers the confirmations left once confirms is used up (a random
    // source, a recorder); unset, they are unscripted.
    std::function<bool(const QString& text)> confirmAnswer;
    QList<std::optional<QString>> files;

    QList<Question> asked;
    int unexpected = 0;

    // The messages of the error boxes shown so far; reading them is what
    // checks them.
    QStringList errors() const;
    int count(const QString& kind) const;

    std::optional<QString> inputBox(QWidget* parent, const QString& title, const QString& prompt, const QString& preset,
                                    const QString& accessibleName, const QString& description) override;
    bool confirm(QWidget* parent, const QString& text, const QString& description) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& preset) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& preset) override;
    void errorBox(QWidget* parent, const QString& message) override;

private:
    std::optional<QString> nextFile(const QString& kind, const QString& preset);
    void unscripted(const Question& q);

    mutable int errorsRead_ = 0;
};

// Fails the running test with message (once: a test that has already failed
// keeps its first failure).
void failTest(const QString& message);
