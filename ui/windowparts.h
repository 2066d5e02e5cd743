#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Pieces the sign-in windows share.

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

// The light bottom panel of the sign-in windows, under a thin line, added at the end of the
// window's vertical `layout`. The caller fills it.
inline QFrame *addBottomPanel(QWidget *window, QBoxLayout *layout, const QString &objectName)
{
    auto *line = new QFrame(window);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #C4D6E4; border: none;"));
    layout->addWidget(line);

    auto *panel = new QFrame(window);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0xEC, 0xF1, 0xF5));
    panel->setPalette(palette);
    layout->addWidget(panel);
    return panel;
}
