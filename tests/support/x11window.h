#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

// What the X server holds for a top-level window: the names a window manager and a task bar show,
// its owner and its type. Read over a connection of its own to $DISPLAY, so it is what the server
// has, not what the toolkit believes it sent.
struct X11WindowProperties
{
    std::optional<QString> wmName; // WM_NAME
    std::optional<QString> netWmName; // _NET_WM_NAME
    bool transientFor = false; // WM_TRANSIENT_FOR is set
    QStringList windowTypes; // _NET_WM_WINDOW_TYPE, atom names in order
};

// Reads the properties of `window`'s native window, once the server has mapped it (waits until
// the window is exposed). Throws std::runtime_error when the X server cannot be reached.
X11WindowProperties readX11Window(QWidget &window);
