#pragma once
// The search of the stock destinations ("Pesquisa Unidade / Setor") that the
// municipal annexes use: units or sectors of DESTINO with their entity. The
// option last used is kept in Compras.ini of the program folder, beside the
// suite's purchasing module.

#include "dataset/ClientDataset.h"

#include <QSqlDatabase>
#include <QString>

enum class DestinationOption { Code = 1, StartsWith = 2, Contains = 3 };

// "&Pesquisar": CODIGO, DESCRICAO, RESP, EMPRESA, NOME by code. With Code the
// typed digits are left-padded with zeros to 9 ("12" finds codes beginning
// with 000000012); StartsWith and Contains search DESTI without regard to case.
// A blank text lists every destination.
bool openDestinationSearch(ClientDataset& data, QSqlDatabase db, DestinationOption option,
                           const QString& text);

// Compras.ini of the program folder.
QString comprasIniPath();
// Section "FrmPesqDestino", key "OPC": the option last used; StartsWith
// when the key is missing or holds anything but 1, 2 or 3.
DestinationOption readDestinationOption(const QString& iniPath);
bool writeDestinationOption(const QString& iniPath, DestinationOption option, QString* error = nullptr);
