#pragma once
// The client-dataset XML data packet: the form in which the error log
// (LOG_ERROS.XML) and the SAGRES code lists are stored.
//
//   <?xml version="1.0" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="CODIGO" fieldtype="string" WIDTH="256"/>
//     <FIELD attrname="SOLUCAO" fieldtype="bin.hex" SUBTYPE="Text"/>
//   </FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW CODIGO="10000010" SOLUCAO="..."/></ROWDATA></DATAPACKET>
//
// Field types: string (WIDTH), i1/i2/i4/i8 and ui* (integer), r8 and fixed
// (float, decimal point), date (yyyymmdd), dateTime (yyyymmddThh:nn:ssmmm),
// time is not used, boolean (TRUE/FALSE), memo (bin.hex with SUBTYPE="Text").
// A null value is an absent attribute.
//
// Files are written in UTF-8 (the XML default, so the declaration carries no
// encoding). Reading honours a declared encoding; a packet without one whose
// bytes are not valid UTF-8 (as older tools wrote them) is read as
// Windows-1252, so accented code descriptions survive either way.
//
// Saving writes the posted values of every row in its natural (load/append)
// order, whatever index or filter is active, without the change log (pending
// deletions are not written). Loading replaces the
// dataset's fields and rows and leaves an empty change log.

#include <QByteArray>
#include <QString>

class ClientDataset;

namespace DataPacket {

// The packet as bytes / read from bytes. fromXml returns false and sets error
// (when given) on malformed XML, a missing DATAPACKET/FIELDS, or a value that
// does not fit its field type; the dataset is then left untouched.
QByteArray toXml(const ClientDataset& dataset);
bool fromXml(const QByteArray& xml, ClientDataset& dataset, QString* error = nullptr);

// Same through a file. saveToFile writes through a temporary file and
// renames it, so a failed save never leaves half a file behind.
bool saveToFile(const ClientDataset& dataset, const QString& path, QString* error = nullptr);
bool loadFromFile(const QString& path, ClientDataset& dataset, QString* error = nullptr);

} // namespace DataPacket
