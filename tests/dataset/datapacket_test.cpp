/*
 * Tests the XML data packet reader and writer against an in-memory dataset. A dataset is built
 * with createDataset, append, setValue and post, written by DataPacket::toXml and read back by
 * fromXml. The read side is also fed hand-written packets, single-byte text and malformed input.
 * The checks pin the exact header, the FIELD declarations and the date formats. A failed load must
 * return false, fill the error text and leave the target dataset's rows as they were. saveToFile
 * and loadFromFile are checked for a round trip through a temporary folder and for failure on a
 * missing file or folder.
 */
#include "dataset/ClientDataset.h"
#include "dataset/DataPacket.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrinters.h"

namespace {

// Builds one field for each FieldType the tests use. The optional third member is the size: the
// writer emits it as WIDTH for strings (TIPO gives WIDTH="60"), and it must come back from the
// FIELD declaration on reading.
QList<FieldDef> logFields() {
    return {{"SEQ", FieldType::Integer},   {"STATUS", FieldType::String, 1}, {"TIPO", FieldType::String, 60},
            {"VALOR", FieldType::Float},   {"DATA", FieldType::Date},        {"QUANDO", FieldType::DateTime},
            {"ATIVO", FieldType::Boolean}, {"SOLUCAO", FieldType::Memo}};
}

} // namespace

TEST(DataPacket, RoundTripKeepsAccentsSpecialCharactersAndTypes) {
    ClientDataset ds;
    ds.createDataset(logFields());
    ds.append();
    // Values can only be set between append and post, which adds the edited row.
    ds.setValue("SEQ", 12);
    ds.setValue("STATUS", "E");
    // Double quotes, angle brackets, ampersand and single quotes must be escaped inside an XML
    // attribute and restored on reading. The accented letters check the text encoding.
    ds.setValue("TIPO", QStringLiteral("UNIDADE ORÇAMENTÁRIA <\"Educação\"> & 'Saúde'"));
    ds.setValue("VALOR", 1234.56);
    ds.setValue("DATA", QDate(2011, 3, 6));
    // The 120 milliseconds follow the seconds with no separator, which gives the
    // QUANDO="20110306T14:05:09120" checked below.
    ds.setValue("QUANDO", QDateTime(QDate(2011, 3, 6), QTime(14, 5, 9, 120)));
    ds.setValue("ATIVO", true);
    // CR LF and a tab inside a memo must survive the trip through an attribute. The memo is
    // declared as bin.hex with SUBTYPE Text.
    ds.setValue("SOLUCAO", QStringLiteral("Corrija no módulo Contábil,\r\nmenu Cadastros\t> Unidades."));
    ds.post();
    ds.append(); // a row of nulls: absent attributes
    ds.post();

    const QByteArray xml = DataPacket::toXml(ds);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"));
    EXPECT_TRUE(xml.contains("<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/>"));
    EXPECT_TRUE(xml.contains("<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"));
    EXPECT_TRUE(xml.contains("DATA=\"20110306\""));
    EXPECT_TRUE(xml.contains("QUANDO=\"20110306T14:05:09120\""));
    // The all-null second row has no attributes, so it is written as an empty ROW element.
    EXPECT_TRUE(xml.contains("<ROW/>"));

    ClientDataset back;
    QString error;
    // The error text is streamed into the failure message, so a parse failure shows its reason.
    ASSERT_TRUE(DataPacket::fromXml(xml, back, &error)) << error.toStdString();
    ASSERT_EQ(back.fieldCount(), 8);
    // The width and the Memo type are rebuilt from the FIELD declarations, not guessed from the
    // values.
    EXPECT_EQ(back.fields()[2].size, 60);
    EXPECT_EQ(back.fields()[7].type, FieldType::Memo);
    ASSERT_EQ(back.recordCount(), 2);
    back.first();
    // Compares every field of the first row with the source, naming the field on a mismatch.
    for (int f = 0; f < ds.fieldCount(); ++f)
        EXPECT_EQ(back.valueAt(0, f), ds.valueAt(0, f)) << ds.fields()[f].name.toStdString();
    // Rows read from a packet count as unchanged, not as pending edits.
    EXPECT_EQ(back.changeCount(), 0);
    back.next();
    EXPECT_TRUE(back.isNull("TIPO"));
    EXPECT_TRUE(back.isNull("SEQ"));
}

TEST(DataPacket, LoadsAPacketWrittenByHand) {
    // The packet has whitespace between elements, a WIDTH on the memo, a PARAMS element and a
    // RowState attribute, and the reader must accept all of them.
    const QByteArray xml = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0">
  <METADATA>
    <FIELDS>
      <FIELD attrname="CODIGO" fieldtype="string" WIDTH="256"/>
      <FIELD attrname="QTD" fieldtype="i4"/>
      <FIELD attrname="INICIO" fieldtype="date"/>
      <FIELD attrname="NOTA" fieldtype="bin.hex" SUBTYPE="Text" WIDTH="1"/>
    </FIELDS>
    <PARAMS LCID="1046"/>
  </METADATA>
  <ROWDATA>
    <ROW CODIGO="10000010" QTD="3" INICIO="20100131" NOTA="CONSIGNAÇÕES - INSS &amp; &lt;outras&gt;"/>
    <ROW RowState="4" CODIGO="05" QTD="-7"/>
  </ROWDATA>
</DATAPACKET>
)";
    ClientDataset ds;
    QString error;
    ASSERT_TRUE(DataPacket::fromXml(xml, ds, &error)) << error.toStdString();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.text("CODIGO"), "10000010");
    EXPECT_EQ(ds.value("QTD").toInt(), 3);
    EXPECT_EQ(ds.value("INICIO").toDate(), QDate(2010, 1, 31));
    EXPECT_EQ(ds.text("NOTA"), QStringLiteral("CONSIGNAÇÕES - INSS & <outras>"));
    ds.next();
    EXPECT_EQ(ds.text("CODIGO"), "05");
    EXPECT_EQ(ds.value("QTD").toInt(), -7);
    // INICIO is absent from the second row, so it reads back as null.
    EXPECT_TRUE(ds.isNull("INICIO"));
}

TEST(DataPacket, ReadsSingleByteWindowsText) {
    const QString body = QStringLiteral(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"string\" "
        "WIDTH=\"20\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW D=\"Previdência – Câmara\"/></ROWDATA></DATAPACKET>");
    // toLatin1 turns the en dash, which Latin-1 lacks, into '?', and the next line replaces it
    // with the single-byte code.
    QByteArray cp1252 = body.toLatin1();
    cp1252.replace('?', '\x96'); // the en dash has no Latin-1 code
    // Run once with no encoding declared and once declaring windows-1252. Both must decode the
    // same bytes to the same text.
    for (const QByteArray& head : {QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>"),
                                   QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")}) {
        ClientDataset ds;
        QString error;
        ASSERT_TRUE(DataPacket::fromXml(head + cp1252, ds, &error)) << error.toStdString();
        EXPECT_EQ(ds.text("D"), QStringLiteral("Previdência – Câmara"));
    }
}

TEST(DataPacket, RefusesWhatIsNotAPacketAndLeavesTheDatasetAlone) {
    ClientDataset ds;
    ds.createDataset({{"A", FieldType::Integer}});
    ds.append();
    ds.setValue("A", 1);
    ds.post();
    // Four failures: a wrong root element, a packet cut off inside the metadata, text in an i4
    // field, and a bin.hex field with SUBTYPE Binary.
    const QByteArray bad[] = {
        "<OTHER/>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS>"
        "</METADATA><ROWDATA><ROW A=\"x\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"bin.hex\" "
        "SUBTYPE=\"Binary\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>",
    };
    for (const QByteArray& xml : bad) {
        QString error;
        EXPECT_FALSE(DataPacket::fromXml(xml, ds, &error)) << xml.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // Checked after each failure: the earlier row with A=1 must still be there, so a failed
        // load neither clears nor partly fills the dataset.
        EXPECT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(ds.value("A").toInt(), 1);
    }
}

TEST(DataPacket, FileSaveAndLoad) {
    QTemporaryDir dir;
    ClientDataset ds;
    ds.createDataset({{"CODIGO", FieldType::String, 256}, {"DESCRICAO", FieldType::String, 256}});
    ds.append();
    ds.setValue("CODIGO", "20000010");
    ds.setValue("DESCRICAO", QStringLiteral("RESTOS A PAGAR"));
    ds.post();
    const QString path = dir.filePath("VODAV_DESPESAEXT_2010.XML");
    ASSERT_TRUE(DataPacket::saveToFile(ds, path));
    ClientDataset back;
    ASSERT_TRUE(DataPacket::loadFromFile(path, back));
    EXPECT_EQ(back.text("DESCRICAO"), "RESTOS A PAGAR");
    QString error;
    EXPECT_FALSE(DataPacket::loadFromFile(dir.filePath("missing.xml"), back, &error));
    // A target inside folders that do not exist makes saving fail rather than create them.
    EXPECT_FALSE(DataPacket::saveToFile(ds, dir.filePath("no/such/folder/x.xml"), &error));
}
