#include "tests/support/x11window.h"

#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>
#include <stdexcept>

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};

// A text property in UTF-8: WM_NAME comes as STRING or, for characters outside Latin-1, as
// COMPOUND_TEXT, which only Xlib decodes; _NET_WM_NAME comes as UTF8_STRING.
std::optional<QString> textProperty(Display *display, Window window, Atom name)
{
    XTextProperty property {};
    if (XGetTextProperty(display, window, &property, name) == 0 || !property.value)
        return std::nullopt;
    char **list = nullptr;
    int count = 0;
    const int status = Xutf8TextPropertyToTextList(display, &property, &list, &count);
    XFree(property.value);
    if (status < Success || !list)
        return std::nullopt;
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8(list[i]);
    XFreeStringList(list);
    return text;
}

} // namespace

X11WindowProperties readX11Window(QWidget &window)
{
    // The window is mapped once it is exposed, and the toolkit sets the properties before mapping.
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the window was not mapped on the X server");
    const auto id = static_cast<Window>(window.winId());

    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        throw std::runtime_error("cannot connect to the X server of $DISPLAY");

    X11WindowProperties properties;
    properties.wmName = textProperty(display.get(), id, XA_WM_NAME);
    properties.netWmName
        = textProperty(display.get(), id, XInternAtom(display.get(), "_NET_WM_NAME", False));

    Window owner = None;
    properties.transientFor = XGetTransientForHint(display.get(), id, &owner) != 0;

    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display.get(), id,
                           XInternAtom(display.get(), "_NET_WM_WINDOW_TYPE", False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        // Format-32 data comes as an array of long, whatever the size of an atom on the wire.
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char *name = XGetAtomName(display.get(), atoms[i]);
            properties.windowTypes << QString::fromLatin1(name);
            XFree(name);
        }
        XFree(data);
    }
    return properties;
}
