#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Centres a top-level window on the screen it is on (the primary one before it is shown),
// frame included, as the sign-in windows open.
inline void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
