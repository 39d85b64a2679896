// The export run apart from the writers: period, input checks, the writer
// contract around each file, cancellation, the end-of-run messages, the
// status list and the error log.
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "export/ExportRun.h"
#include "sagres/RecordBuilder.h"
#include "shell/TextEditor.h"
#include "shell/VeldIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

namespace {

// Every test gets fresh temporary output and program folders, scripted dialogs installed for the
// fixture's lifetime, and a run for the year 2011 over a default QSqlDatabase that is never
// opened, so any writer that queries fails.
struct RunFixture : ::testing::Test {
    QTemporaryDir out;
    QTemporaryDir program;
    ScriptedDialogs dialogs;
    // Declared after dialogs on purpose: members are built in declaration order, so the scripted
    // dialogs exist before ScopedDialogs installs them.
    ScopedDialogs scoped{dialogs};
    ExportRun run{QSqlDatabase(), QStringLiteral("2011")};
    // Writers keyed by file number; tests fill this map before calling run, and numbers left out
    // fall back to ExportFileJob::noRows through the lookup below.
    std::map<int, FileWriter> writers;

    void SetUp() override {
        // The log goes in the program folder, apart from the output folder, so tests can check
        // that a run leaves LOG_ERROS.XML alone until saveErrorLog is called.
        run.setLogPath(program.filePath(QStringLiteral("LOG_ERROS.XML")));
        run.setWriterLookup([this](int n) {
            auto it = writers.find(n);
            return it == writers.end() ? FileWriter(&ExportFileJob::noRows) : it->second;
        });
    }

    // A request that passes every input check: month 3 (which, per chooseMonth, sets
    // noInitialFiles and clears chart), a folder ending in '/', since one without a separator is
    // rejected, and a numeric entity.
    ExportRequest march() const {
        ExportRequest r;
        r.chooseMonth(3);
        r.outputFolder = out.path() + QLatin1Char('/');
        r.unit = QStringLiteral("123456");
        r.entity = QStringLiteral("1");
        return r;
    }
    // Only right for runs built from march(): unit "123456" followed by month and year "032011" is
    // the prefix every exported file name starts with.
    QString path(const QString& name) const { return out.filePath(QStringLiteral("123456032011") + name); }
};

// A writer that writes one record of its layout with the given value in every field.
FileWriter oneRecord() {
    // An empty RecordBuilder still writes a full record of the layout's width; rowsFound then
    // marks the file as having data, so the run gives it status "1".
    return [](ExportFileJob& job) {
        RecordBuilder rec(job.file().layout);
        job.write(rec);
        job.rowsFound();
    };
}

// February 2012 ends on the 29th and February 2011 on the 28th; dates come quoted as dd.mm.yyyy,
// ready to paste into SQL text.
TEST(ExportPeriod, MonthTable) {
    struct Case {
        int month;
        const char* year;
        const char* ini;
        const char* fim;
        const char* monthYear;
    };
    const Case cases[] = {
        {2, "2012", "'01.02.2012'", "'29.02.2012'", "022012"},
        {2, "2011", "'01.02.2011'", "'28.02.2011'", "022011"},
        {1, "2011", "'01.01.2011'", "'31.01.2011'", "012011"},
        {4, "2011", "'01.04.2011'", "'30.04.2011'", "042011"},
        {12, "2011", "'01.12.2011'", "'31.12.2011'", "122011"},
    };
    for (const auto& c : cases) {
        const ExportPeriod p = ExportPeriod::of(c.month, QString::fromLatin1(c.year));
        EXPECT_EQ(p.sDtIni(), QLatin1String(c.ini));
        EXPECT_EQ(p.sDtFim(), QLatin1String(c.fim));
        EXPECT_EQ(p.monthYear(), QLatin1String(c.monthYear));
    }
    // Month 13 and a two-digit year each give an invalid period.
    EXPECT_FALSE(ExportPeriod::of(13, QStringLiteral("2011")).isValid());
    EXPECT_FALSE(ExportPeriod::of(1, QStringLiteral("11")).isValid());
}

// Only January starts the year's delivery: month 1 turns the initial files on and the chart on;
// any later month, here 3, turns both off.
TEST(ExportRequest, MonthChoiceSetsTheFirstMonthOptions) {
    ExportRequest r;
    r.chooseMonth(1);
    EXPECT_FALSE(r.noInitialFiles);
    EXPECT_TRUE(r.chart);
    r.chooseMonth(3);
    EXPECT_TRUE(r.noInitialFiles);
    EXPECT_FALSE(r.chart);
}

TEST_F(RunFixture, FebruaryOfALeapYearNamesTheFiles) {
    // A separate run is needed because the year is fixed when an ExportRun is built, and the
    // fixture's run is for 2011.
    ExportRun leap{QSqlDatabase(), QStringLiteral("2012")};
    leap.setLogPath(program.filePath(QStringLiteral("LOG_ERROS.XML")));
    leap.setWriterLookup([](int) { return FileWriter(&ExportFileJob::noRows); });
    ExportRequest r = march();
    r.chooseMonth(2);
    QString seenIni, seenFim, seenPrefix;
    // Preflight sees the derived values before any file is opened; returning true lets the run go
    // on.
    leap.setPreflight([&](const ExportRunValues& v, QSqlDatabase) {
        seenIni = v.sDtIni();
        seenFim = v.sDtFim();
        seenPrefix = v.prefix();
        return true;
    });
    leap.run(r);
    EXPECT_EQ(seenIni, QStringLiteral("'01.02.2012'"));
    EXPECT_EQ(seenFim, QStringLiteral("'29.02.2012'"));
    EXPECT_EQ(seenPrefix, QStringLiteral("123456022012"));
    // Orcamento.txt exists even with noInitialFiles set and a writer that finds nothing: each file
    // is created, empty when nothing is written.
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("123456022012Orcamento.txt"))));
}

// Each case builds its own ExportRun because the year is a constructor argument; the one
// preflightCalled flag, shared by all cases, proves preflight never ran for any of them.
TEST_F(RunFixture, InputChecksEndTheRunBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::function<void(ExportRequest&)> change;
        QString mexer;
        ExportInput input;
        QString message;
    };
    const QString folderMessage =
        QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!");
    const Case cases[] = {
        {"no month", [](ExportRequest& r) { r.month = 0; }, "2011", ExportInput::Month,
         QStringLiteral("Escolha o Mês de Referência !")},
        {"bad year", [](ExportRequest&) {}, "11", ExportInput::Year,
         QStringLiteral("O Exercício (11) não é Válido!")},
        {"no entity", [](ExportRequest& r) { r.entity = QStringLiteral("  "); }, "2011", ExportInput::Entity,
         QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!")},
        {"entity not a number", [](ExportRequest& r) { r.entity = QStringLiteral("1 OR 1=1"); }, "2011",
         ExportInput::Entity, QStringLiteral("Entidade Contábil (1 OR 1=1) não é Válida!")},
        {"folder without separator", [this](ExportRequest& r) { r.outputFolder = out.path(); }, "2011",
         ExportInput::Folder, folderMessage},
        {"unit leading out of the folder", [](ExportRequest& r) { r.unit = QStringLiteral("../123456"); },
         "2011", ExportInput::Unit, QStringLiteral("Unidade Gestora (../123456) não é Válida!")},
        {"missing folder",
         [this](ExportRequest& r) { r.outputFolder = out.filePath(QStringLiteral("none/")); }, "2011",
         ExportInput::Folder, folderMessage},
    };
    bool preflightCalled = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so the ASSERT below counts only this case's dialog: exactly one
        // warning, titled "Atenção".
        dialogs.shown.clear();
        ExportRun r{QSqlDatabase(), c.mexer};
        r.setLogPath(program.filePath(QStringLiteral("LOG_ERROS.XML")));
        // The lambda returns the assignment, true, while also recording that it was called.
        r.setPreflight([&](const ExportRunValues&, QSqlDatabase) { return preflightCalled = true; });
        ExportRequest req = march();
        c.change(req);
        const ExportResult result = r.run(req);
        EXPECT_EQ(result.end, ExportEnd::InputRejected);
        EXPECT_EQ(result.input, c.input);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Atenção"));
    }
    EXPECT_FALSE(preflightCalled);
    // Every rejection happens before the output folder is touched, so it stays empty after all
    // seven cases.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(RunFixture, TrailingBackslashIsTakenAsTheSeparator) {
    ExportRequest r = march();
    r.outputFolder = out.path() + QLatin1Char('\\');
    // A trailing backslash passes the folder check just as '/' does, and the file name is still
    // built from the march() prefix.
    EXPECT_EQ(run.run(r).end, ExportEnd::Finished);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Orcamento.txt"))));
}

TEST_F(RunFixture, PreflightCanEndTheRunWithNothingWritten) {
    run.setPreflight([](const ExportRunValues&, QSqlDatabase) { return false; });
    // A false preflight ends the run with nothing created and no dialog, unlike input rejection,
    // which shows one.
    EXPECT_EQ(run.run(march()).end, ExportEnd::PreflightStopped);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// With no writers set, every file of the list is still created, empty, and given status "3"; the
// pre-existing Decretos.txt ends at size 0, which shows it was replaced.
TEST_F(RunFixture, FilesWithoutWritersAreCreatedEmptyWithStatus3) {
    // A file of an earlier run with the same name is replaced.
    QFile old(path(QStringLiteral("Decretos.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content\r\n");
    old.close();

    const ExportResult result = run.run(march());
    EXPECT_EQ(result.end, ExportEnd::Finished);
    EXPECT_FALSE(result.dataFound);
    const auto& rows = run.statusList().rows();
    ASSERT_EQ(rows.size(), 41);
    for (const ExportFile& f : exportFiles()) {
        const QString name = QStringLiteral("123456032011") + QLatin1String(f.layout.fileName);
        // Status rows are indexed by file number minus one, in the order exportFiles() lists them.
        EXPECT_EQ(rows[f.number - 1].displayName, name);
        EXPECT_EQ(rows[f.number - 1].status, QStringLiteral("3"));
        EXPECT_TRUE(QFile::exists(out.filePath(name))) << f.layout.fileName;
        EXPECT_EQ(QFileInfo(out.filePath(name)).size(), 0) << f.layout.fileName;
    }
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado....!")});
}

// Records what the run reports; every overallProgress call also checks the total is 41, the number
// of files.
struct RecordingObserver : ExportObserver {
    QStringList captions;
    QList<int> overall;
    bool ended = false;
    bool help = false;
    void stepCaption(const QString& c) override { captions << c; }
    void overallProgress(int done, int total) override {
        overall << done;
        EXPECT_EQ(total, 41);
    }
    void runEnded() override { ended = true; }
    void showCashAccountHelp() override { help = true; }
};

TEST_F(RunFixture, WrittenFilesGetStatus1AndTheSuccessMessage) {
    RecordingObserver observer;
    run.setObserver(&observer);
    writers[1] = oneRecord();
    writers[3] = oneRecord();
    ExportRequest r = march();
    // With file 1 skipped, its row still gets status "3", and only file 3's writer produces data.
    r.noInitialFiles = true; // Orcamento.txt is not written: its writer is not even called
    run.run(r);
    const auto& rows = run.statusList().rows();
    EXPECT_EQ(rows[0].status, QStringLiteral("3"));
    EXPECT_EQ(rows[2].status, QStringLiteral("1"));
    EXPECT_EQ(rows[2].lines, 1);
    // 236 + 2 = 238 bytes; 238 / 1024 ≈ 0.232, shown as "0,23 Kb" with two decimals and a decimal
    // comma.
    EXPECT_EQ(rows[2].size, QStringLiteral("0,23 Kb")); // 236 + 2 bytes
    EXPECT_EQ(rows[2].path, path(QStringLiteral("Programas.txt")));
    EXPECT_EQ(readAll(path(QStringLiteral("Programas.txt"))).size(), 238);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    // Caption index 13 belongs to file 14, since captions are numbered from 1; the last caption
    // reported is empty.
    EXPECT_EQ(observer.captions.value(13), QStringLiteral("14. EMPENHOS "));
    EXPECT_EQ(observer.captions.value(40), QStringLiteral("41. DADOS ESTATISTICOS"));
    EXPECT_TRUE(observer.captions.last().isEmpty());
    // The entry at index 41 must equal the total, 41.
    EXPECT_EQ(observer.overall.value(41), 41);
    EXPECT_TRUE(observer.ended);
    EXPECT_FALSE(observer.help);
}

TEST_F(RunFixture, OrcamentoHasOneLineWithoutLineEnd) {
    writers[1] = oneRecord();
    ExportRequest r = march();
    r.chooseMonth(1);
    RecordingObserver observer;
    run.setObserver(&observer);
    run.run(r);
    const QString orcamento = out.filePath(QStringLiteral("123456012011Orcamento.txt"));
    // 48 bytes with no trailing CRLF, yet countLines still counts it as one line, since a final
    // line without a line end counts.
    EXPECT_EQ(readAll(orcamento).size(), 48);
    EXPECT_EQ(run.statusList().rows()[0].lines, 1);
    EXPECT_EQ(run.statusList().rows()[0].status, QStringLiteral("1"));
    // January ends with the reminder about the cash account, and its picture.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{
                  QStringLiteral("Arquivos Gerados Com Sucesso!"),
                  QStringLiteral(
                      "Não Esqueça de Relacionar a Conta Caixa no Sagres como Mostra a Figura a Seguir!")}));
    // Only January adds the cash-account reminder, as a second dialog, and asks the observer to
    // show its help picture.
    EXPECT_TRUE(observer.help);
}

// File 14's writer cancels and then writes two records: that file still completes with status "1"
// and two lines, but the run stops there with 14 rows.
TEST_F(RunFixture, CancelDuringFile14LeavesThePreviousDeliveryWhole) {
    // The previous delivery: files 1 and 15 of an earlier run.
    for (const char* name : {"Orcamento.txt", "EmpenhoEstorno.txt"}) {
        QFile earlier(path(QString::fromLatin1(name)));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\r\n");
    }
    writers[14] = [this](ExportFileJob& job) {
        run.cancel(); // the user presses "Cancelar" while the file is written
        RecordBuilder rec(job.file().layout);
        job.write(rec);
        job.write(rec);
        job.rowsFound();
    };
    const ExportResult result = run.run(march());
    EXPECT_EQ(result.end, ExportEnd::Cancelled);
    EXPECT_FALSE(result.delivered);
    const auto& rows = run.statusList().rows();
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[13].status, QStringLiteral("1"));
    EXPECT_EQ(rows[13].lines, 2);
    // Nothing of the cancelled run reached the folder: files 1 to 14 were
    // written aside and dropped, the earlier files are as they were.
    EXPECT_EQ(readAll(path(QStringLiteral("Orcamento.txt"))), QByteArray("earlier run\r\n"));
    EXPECT_EQ(readAll(path(QStringLiteral("EmpenhoEstorno.txt"))), QByteArray("earlier run\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Empenhos.txt"))));
    // Counting hidden entries too: exactly the two earlier files remain, so the cancelled run left
    // no files behind in the folder.
    EXPECT_EQ(QDir(QFileInfo(path(QStringLiteral("x"))).path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              2);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação Cancelada!!")});
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Atenção"));
}

TEST_F(RunFixture, AFailureAfterFile14LeavesThePreviousDeliveryWholeAndTheLogAsItWas) {
    QFile earlier(path(QStringLiteral("Empenhos.txt")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier run\r\n");
    earlier.close();
    // A full disk while file 15 is written, as the operating system reports it.
    run.setAfterFile([](int number) {
        if (number == 15)
            throw ExportFailure(QStringLiteral("No space left on device"));
    });
    const ExportResult result = run.run(march());
    EXPECT_EQ(result.end, ExportEnd::Failed);
    EXPECT_FALSE(result.delivered);
    EXPECT_EQ(result.failure, QStringLiteral("No space left on device"));
    EXPECT_EQ(readAll(path(QStringLiteral("Empenhos.txt"))), QByteArray("earlier run\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Orcamento.txt"))));
    // No errors were logged, so saving succeeds without creating the log file.
    EXPECT_TRUE(run.saveErrorLog()); // nothing to save: the previous log stays
    EXPECT_FALSE(QFile::exists(run.logPath()));
}

TEST_F(RunFixture, LoggedErrorsMarkTheFileAndTheRun) {
    // The log keeps the first error for each TIPO, compared ignoring case, and ID: SEGUNDO repeats
    // PPA/LDO with an empty ID, and B repeats the unit type with ID 12, so both are dropped; C,
    // with ID 13, is kept.
    writers[2] = [](ExportFileJob& job) {
        job.error(QStringLiteral("PPA/LDO"), {}, QStringLiteral("PRIMEIRO"), QStringLiteral("S1"));
        job.error(QStringLiteral("PPA/LDO"), {}, QStringLiteral("SEGUNDO"), QStringLiteral("S2"));
        job.error(QStringLiteral("Unidade Orcamentaria"), QStringLiteral("12"), QStringLiteral("A"),
                  QStringLiteral("S"));
        job.error(QStringLiteral("UNIDADE ORCAMENTARIA"), QStringLiteral("12"), QStringLiteral("B"),
                  QStringLiteral("S"));
        job.error(QStringLiteral("UNIDADE ORCAMENTARIA"), QStringLiteral("13"), QStringLiteral("C"),
                  QStringLiteral("S"));
        RecordBuilder rec(job.file().layout);
        job.write(rec);
        job.rowsFound();
    };
    writers[15] = [](ExportFileJob& job) {
        // A file that logs an error but finds no row ends with "3".
        job.error(QStringLiteral("X"), {}, QStringLiteral("E"), QStringLiteral("S"));
        // finishRows with no row found gives status "3", even though an error was logged.
        job.finishRows();
    };
    const ExportResult result = run.run(march());
    EXPECT_TRUE(result.errorsLogged);
    // File 2 wrote a record but logged errors, so it is marked "0" rather than "1".
    EXPECT_EQ(run.statusList().rows()[1].status, QStringLiteral("0"));
    EXPECT_EQ(run.statusList().rows()[14].status, QStringLiteral("3"));
    const auto& log = run.errorLog().entries();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[0].erro, QStringLiteral("PRIMEIRO"));
    // Each entry's seq is the number of the file that logged it, and its status is "E".
    EXPECT_EQ(log[0].seq, 2);
    EXPECT_EQ(log[0].status, QStringLiteral("E"));
    EXPECT_EQ(log[1].erro, QStringLiteral("A"));
    EXPECT_EQ(log[2].erro, QStringLiteral("C"));
    EXPECT_EQ(log[3].seq, 15);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir")});

    // The report's data: grouped by TIPO, then ID.
    const auto groups = run.errorLog().groups();
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].tipo, QStringLiteral("PPA/LDO"));
    EXPECT_EQ(groups[1].id, QStringLiteral("12"));
    EXPECT_EQ(groups[2].id, QStringLiteral("13"));
    EXPECT_EQ(groups[3].tipo, QStringLiteral("X"));

    // LOG_ERROS.XML belongs to the delivery: untouched while the run writes,
    // saved with the entries on request once the delivery was replaced.
    EXPECT_FALSE(QFile::exists(run.logPath()));
    ASSERT_TRUE(run.saveErrorLog());
    const QByteArray saved = readAll(run.logPath());
    EXPECT_TRUE(saved.contains("PRIMEIRO"));
    EXPECT_FALSE(saved.contains("SEGUNDO"));
    // The saved XML holds only the kept entries and carries a SOLUCAO attribute.
    EXPECT_TRUE(saved.contains("attrname=\"SOLUCAO\""));
}

TEST_F(RunFixture, DatabaseErrorEndsTheRunWithItsMessage) {
    // The fixture's database is closed, so this select fails; the run ends as Failed at file 5
    // with one error dialog, and the file being written does not appear in the folder.
    writers[5] = [](ExportFileJob& job) { job.select(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); };
    const ExportResult result = run.run(march());
    EXPECT_EQ(result.end, ExportEnd::Failed);
    EXPECT_EQ(run.statusList().rows().size(), 5);
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().icon, MsgIcon::Error);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("ElencoContas.txt"))));
}

TEST(ExportStatusList, SizeAndLines) {
    // Sizes are in Kb of 1024 bytes with up to two decimals and trailing zeros dropped: 1536 gives
    // "1,5", 2048 gives "2", 1000 gives 0.977, shown as "0,98"; a file that cannot be read shows
    // "1 Kb".
    EXPECT_EQ(ExportStatusList::sizeText(1536), QStringLiteral("1,5 Kb"));
    EXPECT_EQ(ExportStatusList::sizeText(2048), QStringLiteral("2 Kb"));
    EXPECT_EQ(ExportStatusList::sizeText(1000), QStringLiteral("0,98 Kb"));
    EXPECT_EQ(ExportStatusList::sizeText(QStringLiteral("/nonexistent/file")), QStringLiteral("1 Kb"));

    QTemporaryDir dir;
    struct Case {
        QByteArray content;
        int lines;
    };
    // A last line without CRLF still counts as a line; an empty file counts 0, and so does a
    // missing one, below.
    const Case cases[] = {{"", 0}, {"A", 1}, {"A\r\n", 1}, {"A\r\nB", 2}, {"A\r\nB\r\n", 2}};
    for (const auto& c : cases) {
        QFile f(dir.filePath(QStringLiteral("f.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(ExportStatusList::countLines(f.fileName()), c.lines) << c.content.constData();
    }
    EXPECT_EQ(ExportStatusList::countLines(dir.filePath(QStringLiteral("gone.txt"))), 0);

    // A file closed without lines (or gone) shows "3" and no details.
    ExportStatusList list;
    list.setFolder(dir.path() + QLatin1Char('/'));
    // Status "1" for a file with no lines is shown as "3", and its path stays empty, so nothing
    // can be opened from the row.
    list.ESCREVE_ESTATUS(QStringLiteral("gone.txt"), QStringLiteral("2"));
    list.ESCREVE_ESTATUS(QStringLiteral("gone.txt"), QStringLiteral("1"));
    EXPECT_EQ(list.rows()[0].status, QStringLiteral("3"));
    EXPECT_TRUE(list.rows()[0].path.isEmpty());
}

} // namespace

namespace {

// With no editor set, openInTextEditor returns false; once a script is set as the editor, it is
// started with the file path and writes that path to a marker file.
TEST(TextEditor, DoubleClickOpensTheFileInTheTextEditor) {
    TestInstallation inst;
    const QString file = inst.folder() + QStringLiteral("/123456032011Empenhos.txt");
    const QString marker = inst.folder() + QStringLiteral("/opened.txt");
    const QString editor = inst.folder() + QStringLiteral("/editor.sh");
    QFile(file).open(QIODevice::WriteOnly);

    // No editor set: nothing happens.
    EXPECT_FALSE(openInTextEditor(file));

    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(setBlocoNotas(editor));

    // An empty path and a missing file are refused even with an editor set.
    EXPECT_FALSE(openInTextEditor({}));
    EXPECT_FALSE(openInTextEditor(inst.folder() + QStringLiteral("/gone.txt")));
    ASSERT_TRUE(openInTextEditor(file));
    // The editor starts in the background, so the test polls the marker for up to 100 × 50 ms,
    // five seconds.
    for (int i = 0; i < 100 && readAll(marker).isEmpty(); ++i)
        QThread::msleep(50);
    EXPECT_EQ(readAll(marker), (file + "\n").toUtf8());
}

} // namespace

TEST_F(RunFixture, WaitWindowClosesWhenALongQueryFailsToOpen) {
    struct WaitObserver : ExportObserver {
        QStringList events;
        void waitStarted() override { events << "start"; }
        void waitFinished() override { events << "end"; }
        void queryStarted(int, const SqlStatement&) override { events << "query"; }
    } observer;
    run.setObserver(&observer);
    // The fixture's run has no open database: the query fails and ends the run.
    writers[6] = [](ExportFileJob& job) { job.selectWithWait(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); };
    EXPECT_EQ(run.run(march()).end, ExportEnd::Failed);
    // The wait window is closed even though the query fails to open: "end" still follows "start"
    // and "query".
    EXPECT_EQ(observer.events, (QStringList{"start", "query", "end"}));
}
