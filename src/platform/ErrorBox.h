#pragma once
// Failures are exceptions with a fixed message. No exception may cross a Qt
// event boundary: every handler that can fail runs its work through
// guarded(), which shows the message in the application's error box.

#include <QString>
#include <new>
#include <stdexcept>
#include <utility>

class QWidget;

// A failure with a message for the user.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The message as the error box shows it: a full stop is appended when the
// message ends in a character whose code is above that of the full stop.
QString errorBoxText(const QString& message);

// Shows message in the application's error box.
void showError(QWidget* parent, const QString& message);

// Runs work; any exception ends it and its message goes to the error box.
template <typename Work>
void guarded(QWidget* parent, Work&& work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (const PlatformError& e) {
        showError(parent, e.message());
    } catch (const std::bad_alloc&) {
        // A plain message, not the library's name for the failure.
        showError(parent, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        showError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        showError(parent, QStringLiteral("Unknown error"));
    }
}

// A handler made safe to connect to a signal: it runs through guarded(), so
// nothing it throws crosses the event loop. Use it for every handler a board
// or window connects: connect(sender, &Sender::signal, w, atEdge(w, &W::handler)).
template <typename Window, typename Base, typename... Args>
auto atEdge(Window* window, void (Base::*handler)(Args...))
{
    return
        [window, handler](Args... args) { guarded(window, [&] { (window->*handler)(std::forward<Args>(args)...); }); };
}
