#pragma once
// Finds the texts a window cuts: labels, buttons, check and radio boxes and
// group box titles whose text needs more room than the widget has at the
// window's present size. Show the window (at the size to check) first.

#include <QStringList>

class QWidget;

// One line per cut text: "<object name> (<class>): \"<text>\" needs N px, has M px".
// Empty when every text of `window` fits.
QStringList cutTexts(QWidget* window);
