#pragma once
// "Parâmetros de Configuração ...": the transfer parameters kept in
// TCEPIPARAM.ini (see shell/TcepiParameters.h). The licitação option is not
// shown; its value is written back as it was read.

#include "shell/TcepiParameters.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

class TFrmEnte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnte(QWidget* parent = nullptr);
    TFrmEnte(const QString& parameterFile, QWidget* parent);

    // "&Salvar": writes the four keys and says so; the window stays open.
    void salvar();

private:
    QString m_file;
    QLineEdit* m_edEnteTrans = nullptr;
    QLineEdit* m_edRecExtra = nullptr;
    QLineEdit* m_edDepExtra = nullptr;
    QCheckBox* m_chLicitacao = nullptr;
};
