/*
 * Runs the whole check for one request. It finds the delivery and any earlier ones, and refuses at
 * once when a folder cannot be found or is not earlier. It then runs the form, duplicate, trail
 * and amount rules. Each file of the earlier deliveries is streamed once, and each piece goes to
 * both the trail check and the amount check before their run calls. A read failure in any delivery
 * turns the result into a refusal, even after the rules ran.
 */
#include "check/DeliveryCheck.h"

#include "check/AmountRules.h"
#include "check/Delivery.h"
#include "check/DuplicateKeys.h"
#include "check/FormRules.h"
#include "check/TrailTable.h"
#include "sagres/SagresFile.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

CheckResult refused(CheckOutcome outcome, const QString& message) {
    CheckResult r;
    r.outcome = outcome;
    r.message = message;
    return r;
}

CheckOutcome outcomeOf(FolderOutcome o) {
    // An ambiguous prefix asks the user to choose one, so it counts as a bad request; every other
    // failure to find a delivery counts as unreadable.
    return o == FolderOutcome::Ambiguous ? CheckOutcome::BadRequest : CheckOutcome::Unreadable;
}

// Each known file is read and kept. A missing file gets a Form finding that names its full file
// name, and its form is not checked.
void checkFiles(Delivery& delivery, FindingSink& sink) {
    for (const SagresFile& f : sagresFiles()) {
        const DeliveryRecords& file = delivery.file(f.layout);
        if (!file.exists()) {
            CheckFinding missing;
            missing.rule = CheckRule::Form;
            missing.file = QString::fromLatin1(f.layout.fileName);
            missing.message =
                QStringLiteral(
                    "arquivo ausente: a entrega tem os 41 arquivos, este é %1. O que fazer: exporte o "
                    "mês de novo (a exportação grava os 41, mesmo os vazios) e "
                    "copie a pasta inteira")
                    .arg(QFileInfo(delivery.folder().filePath(f.layout)).fileName());
            sink.add(std::move(missing), QStringLiteral("missing|") + QString::number(f.number));
            continue;
        }
        checkForm(file, delivery.folder().year, sink);
    }
}

} // namespace

CheckResult checkDelivery(const CheckRequest& request) {
    const FolderSearch found = findDelivery(request.dir, request.prefix);
    if (found.outcome != FolderOutcome::Found)
        return refused(outcomeOf(found.outcome), found.message);
    Delivery current(found.folder);

    std::vector<std::unique_ptr<Delivery>> earlier;
    std::vector<Delivery*> earlierList;
    for (const QString& dir : request.earlier) {
        const FolderSearch e = findDelivery(dir);
        if (e.outcome != FolderOutcome::Found)
            return refused(outcomeOf(e.outcome), e.message);
        const DeliveryFolder& f = e.folder;
        const DeliveryFolder& c = found.folder;
        // Refuses an earlier folder that resolves to the delivery being checked, meaning the same
        // prefix in the same directory as QFileInfo compares them.
        if (f.prefix == c.prefix && QFileInfo(f.dir) == QFileInfo(c.dir))
            return refused(
                CheckOutcome::BadRequest,
                QStringLiteral("A pasta %1 é a própria entrega verificada, não uma anterior.").arg(dir));
        // Applies only when both prefixes yield a year. The earlier delivery must be of the same
        // year and a strictly lower month, so checking 03/2011 against 03/2011 or against 12/2010
        // is refused.
        if (c.year > 0 && f.year > 0 && (f.year != c.year || f.month >= c.month))
            return refused(
                CheckOutcome::BadRequest,
                QStringLiteral("A entrega %1 de %2 não é de um mês anterior do exercício da entrega "
                               "verificada (%3).")
                    .arg(f.title(), dir, c.title()));
        earlier.push_back(std::make_unique<Delivery>(f));
        earlierList.push_back(earlier.back().get());
    }

    if (request.earlierInSameFolder && found.folder.month > 0) {
        // A month above 0 means the prefix ended in six digits of month and year, so chopping six
        // characters leaves the unit code: "207001" from "207001032011".
        const QString unit = found.folder.prefix.chopped(6);
        for (const QString& prefix : found.prefixes) {
            const FolderSearch e = findDelivery(request.dir, prefix);
            // The month test skips the delivery's own prefix. Prefixes of other units, of other
            // years or without a month are skipped too.
            if (prefix.size() >= 6 && prefix.chopped(6) == unit && e.folder.year == found.folder.year &&
                e.folder.month > 0 && e.folder.month < found.folder.month) {
                earlier.push_back(std::make_unique<Delivery>(e.folder));
                earlierList.push_back(earlier.back().get());
            }
        }
    }

    FindingSink sink;
    checkFiles(current, sink);
    checkDuplicates(current, sink);
    TrailCheck trails(current, earlierList, sink);
    AmountCheck amounts(current, sink);
    // Each file of the earlier deliveries is read once, handed to the rules
    // that consult it and dropped.
    std::vector<const RecordLayout*> layouts = trails.earlierLayouts();
    for (const RecordLayout* l : amounts.earlierLayouts())
        if (std::find(layouts.begin(), layouts.end(), l) == layouts.end())
            layouts.push_back(l);
    QByteArray buffer;
    for (Delivery* d : earlierList)
        for (const RecordLayout* l : layouts) {
            // Called before each consult, so the pieces that follow belong to a new file.
            amounts.beginFile();
            d->consult(*l, &buffer, [&](const DeliveryRecords& piece) {
                trails.takeEarlier(piece);
                amounts.takeEarlier(piece);
            });
        }
    // The buffer that held the earlier pieces is lent to the trail run.
    trails.run(&buffer);
    amounts.run();

    // A read error of the current delivery comes first; otherwise the first earlier delivery with
    // one, in list order, is used.
    QString readError = current.readError();
    for (Delivery* d : earlierList)
        if (readError.isEmpty())
            readError = d->readError();
    if (!readError.isEmpty())
        return refused(CheckOutcome::Unreadable, QStringLiteral("Não foi possível ler %1").arg(readError));

    CheckResult r;
    r.folder = found.folder;
    for (Delivery* d : earlierList) {
        r.earlier << d->folder();
        r.bytesRead += d->bytesRead();
    }
    r.bytesRead += current.bytesRead();
    r.findings = sortedByRule(sink.take());
    r.outcome = r.findings.isEmpty() ? CheckOutcome::Clean : CheckOutcome::Findings;
    return r;
}
