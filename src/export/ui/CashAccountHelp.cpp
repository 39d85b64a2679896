/*
 * Builds the dialog that tells the user how to link the SAGRES cash account by hand. The dialog
 * stacks a title band, the help text and a painted picture, with one button that closes it.
 */
#include "export/ui/CashAccountHelp.h"

#include "shell/ui/WidgetDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The line breaks in the text are "\r", as in the other messages, and the constructor passes the
// text through displayText().
QString CashAccountHelp::helpText() {
    return QStringLiteral(
        "Após importar os arquivo referênte ao mês de Janeiro, será necessário fazer uma vinculação manual "
        "dentro "
        "do SAGRES\rpara isso acesse o Cadastro de Contas Bancária do SAGRES localize a Conta \"1 - Caixa\" "
        "que já "
        "vem pré cadastrada no SAGRES\re vincule relacionando com a nossa conta contábil \"31110199 - CAIXA "
        "SAGRES\", com mostra a imagem abaixo.");
}

// The picture is drawn entirely with QPainter on a 640×300 pixmap, so it needs no image file. The
// accounts and buttons in it are only painted and do not respond.
QPixmap CashAccountHelp::picture() {
    QPixmap pm(640, 300);
    pm.fill(QColor(236, 233, 216));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);

    // Window frame and title bar.
    p.setPen(QColor(0, 60, 140));
    p.setBrush(Qt::white);
    p.drawRect(10, 10, 620, 280);
    // The title bar fills the inside of the frame rectangle, one pixel in from its pen.
    p.fillRect(11, 11, 619, 24, QColor(0, 84, 227));
    p.setPen(Qt::white);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(20, 11, 600, 24), Qt::AlignVCenter,
               QStringLiteral("SAGRES - Cadastro de Contas Bancárias"));
    f.setBold(false);
    p.setFont(f);

    // The account list, with "1 - Caixa" selected.
    p.setPen(Qt::black);
    p.drawText(QRect(24, 44, 280, 18), Qt::AlignVCenter, QStringLiteral("Contas Bancárias"));
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::white);
    p.drawRect(24, 64, 260, 200);
    const char* const accounts[] = {"1 - Caixa", "2 - Banco do Brasil 1234-5", "3 - Caixa Econômica 0001-2",
                                    "4 - Bradesco 7788-0"};
    // The rows are 22 pixels high, starting at y = 65, so the four rows end at 153, inside the
    // 200-pixel list box. Row 0, "1 - Caixa", is highlighted.
    for (int i = 0; i < 4; ++i) {
        const QRect row(25, 65 + i * 22, 258, 22);
        if (i == 0)
            p.fillRect(row, QColor(255, 184, 149));
        p.setPen(Qt::black);
        p.drawText(row.adjusted(6, 0, 0, 0), Qt::AlignVCenter, QString::fromUtf8(accounts[i]));
    }

    // The link to make, on the right.
    p.setPen(Qt::black);
    p.drawText(QRect(320, 64, 300, 18), Qt::AlignVCenter, QStringLiteral("Conta: 1 - Caixa"));
    p.drawText(QRect(320, 96, 300, 18), Qt::AlignVCenter, QStringLiteral("Conta Contábil Vinculada:"));
    p.setPen(QColor(200, 0, 0));
    p.setBrush(QColor(255, 255, 220));
    p.drawRect(320, 118, 290, 26);
    p.setPen(Qt::black);
    p.drawText(QRect(328, 118, 280, 26), Qt::AlignVCenter, QStringLiteral("31110199 - CAIXA SAGRES"));
    // The arrow runs from the highlighted row (284, 76) to the link box at (316, 128). The two
    // short lines from that end point draw its head.
    p.setPen(QPen(QColor(200, 0, 0), 3));
    p.drawLine(284, 76, 316, 128);
    p.drawLine(316, 128, 306, 122);
    p.drawLine(316, 128, 315, 116);

    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(236, 233, 216));
    p.drawRect(420, 236, 90, 26);
    p.drawRect(520, 236, 90, 26);
    p.setPen(Qt::black);
    p.drawText(QRect(420, 236, 90, 26), Qt::AlignCenter, QStringLiteral("Gravar"));
    p.drawText(QRect(520, 236, 90, 26), Qt::AlignCenter, QStringLiteral("Fechar"));
    return pm;
}

CashAccountHelp::CashAccountHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmContaCaixa"));
    setWindowTitle(QStringLiteral("Configurando Conta Caixa no SAGRES"));
    auto* root = new QVBoxLayout(this);
    auto* band = new QLabel(QStringLiteral("Configurando Conta Caixa no SAGRES"), this);
    QFont f = band->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    band->setFont(f);
    band->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(83, 83, 83); color: white; padding: 6px; }"));
    root->addWidget(band);
    auto* text = new QLabel(displayText(helpText()), this);
    text->setObjectName(QStringLiteral("lblTexto"));
    text->setWordWrap(true);
    root->addWidget(text);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgFigura"));
    image->setPixmap(picture());
    image->setAlignment(Qt::AlignCenter);
    // A stretch of 1 gives the picture any extra height when the dialog is resized.
    root->addWidget(image, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    // "Voltar" only accepts the dialog; nothing is saved.
    connect(voltar, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(voltar);
    root->addLayout(buttons);
    // 860×540 leaves room for the 640-pixel picture plus the band, the text and the button.
    resize(860, 540);
}
