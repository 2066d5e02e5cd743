#pragma once

#include <QFont>
#include <QString>

class QApplication;

// Applies the visual style `name` from the program's resources (resources/style/<name>.qss, the
// name in lower case): the style sheet over the Fusion base style, and the program font, Tahoma
// 13 px bold (DejaVu Sans where Tahoma is missing). When the style cannot be read, the error
// dialog says so and the default look stays: nothing is changed. Returns whether it applied.
bool applyStyle(QApplication &app, const QString &name = QStringLiteral("Ostrel"));

// The program font the style sets.
QFont programFont();
