/*
 * Watches the X connection for the shown window being closed from outside the program, and asks
 * for the close later. A native event filter, installed at construction, sees each xcb event
 * before the toolkit and consumes none. A destroy notice, or a window manager's delete request
 * while a modal widget is active, that names the window returned by the window callback while it
 * is visible queues the close callback. WatchDesktopClose returns null when the application is not
 * on X11, so callers must allow for no watch.
 */
#include "WindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // With only_if_exists 0 the atom is created if missing; a failed reply gives XCB_ATOM_NONE,
    // and the reply xcb allocated is freed here.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Sees the X events before the toolkit does, and lets every one through.
class X11CloseWatch final : public DesktopCloseWatch, public QAbstractNativeEventFilter
{
public:
    X11CloseWatch(xcb_connection_t* connection, std::function<const QWidget*()> window, std::function<void()> close)
        : wmProtocols(Atom(connection, "WM_PROTOCOLS"))
        , wmDeleteWindow(Atom(connection, "WM_DELETE_WINDOW"))
        , window(std::move(window))
        , close(std::move(close))
    {
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }

    ~X11CloseWatch() override
    {
        // Removed only if a dispatcher still exists at this point.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            dispatcher->removeNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // Only xcb events are examined, and returning false lets the toolkit handle every event as
        // well.
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks events sent by another client; masking it matches
        // those too.
        switch (event->response_type & 0x7F) {
        case XCB_DESTROY_NOTIFY:
            // The toolkit destroys its own windows only as it hides or
            // deletes them, so a shown window's end came from outside.
            if (IsShownWindow(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window)) {
                CloseLater();
            }
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // A 32-bit WM_PROTOCOLS message whose first word is WM_DELETE_WINDOW is the window
            // manager's close request.
            if (client->type == wmProtocols && client->format == 32 && client->data.data32[0] == wmDeleteWindow
                && QApplication::activeModalWidget() && IsShownWindow(client->window)) {
                CloseLater();
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    bool IsShownWindow(xcb_window_t id) const
    {
        const QWidget* shown = window();
        // A missing or hidden window matches no id.
        return shown && shown->isVisible() && shown->internalWinId() == id;
    }

    // Not inside the toolkit's event dispatch: the close runs handlers and
    // may end a modal loop.
    void CloseLater()
    {
        QMetaObject::invokeMethod(qApp, close, Qt::QueuedConnection);
    }

    const xcb_atom_t wmProtocols;
    const xcb_atom_t wmDeleteWindow;
    const std::function<const QWidget*()> window;
    const std::function<void()> close;
};

} // namespace

std::unique_ptr<DesktopCloseWatch> WatchDesktopClose(
    std::function<const QWidget*()> window, std::function<void()> close)
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // No application, or a platform other than X11, gives no watch.
    if (!x11 || !x11->connection()) {
        return nullptr;
    }
    return std::make_unique<X11CloseWatch>(x11->connection(), std::move(window), std::move(close));
}

} // namespace platform
