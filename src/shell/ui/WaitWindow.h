#pragma once
// "Aguarde...": a borderless, slightly transparent window shown (not
// modally) while a long operation runs. Shown by the constructor and gone
// with the object:
//
//   { WaitWindow wait(this); runLongCheck(); }

#include <QWidget>

class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* parent = nullptr);
};
