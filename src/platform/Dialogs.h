#pragma once
// Every modal question the program asks goes through this interface, so that
// tests can answer them. Production uses Qt's dialogs (QtDialogs).

#include <QString>
#include <memory>
#include <optional>

class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Modal text input box: title, prompt above a one-line field holding the
    // preset (all selected). Typing takes the text to at most 255 characters,
    // or to a longer preset's length. The text after OK, nullopt after
    // Cancel, Escape or the close box. The name and the description are for
    // a screen reader only: what the box is called (empty: its title) and
    // what it is about (which label it renames); nothing shown changes, and
    // an empty description is left out.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& title, const QString& prompt,
                                            const QString& preset, const QString& accessibleName,
                                            const QString& description) = 0;
    // Warning with OK (default) and Cancel; true only for OK. The
    // description, for a screen reader only, says what is asked about; it is
    // heard once, as the box opens.
    virtual bool confirm(QWidget* parent, const QString& text, const QString& description) = 0;
    // The standard file dialogs, preset with the name last chosen; without a
    // preset they start in the folder the program started in, whatever other
    // dialogs chose. The chosen name, or nullopt when cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& preset) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& preset) = 0;
    // The application's error box: error icon, "OK", the application's title.
    virtual void errorBox(QWidget* parent, const QString& message) = 0;
};

// The dialogs in use: QtDialogs unless a test installed others.
Dialogs& dialogs();
// Installs d (not owned) for the program's further questions; nullptr goes
// back to Qt's dialogs.
void setDialogs(Dialogs* d);

// Qt's own dialogs, never the desktop's (GTK's or a portal's), which would
// keep a history of the files chosen.
class QtDialogs : public Dialogs {
public:
    std::optional<QString> inputBox(QWidget* parent, const QString& title, const QString& prompt, const QString& preset,
                                    const QString& accessibleName, const QString& description) override;
    bool confirm(QWidget* parent, const QString& text, const QString& description) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& preset) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& preset) override;
    void errorBox(QWidget* parent, const QString& message) override;
};

// The maximum length of text typed into the input box.
constexpr int InputBoxMaxLength = 255;
