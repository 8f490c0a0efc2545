// The waist-to-height ratio worksheet's page (worksheet_page.h).
#include <QString>
#include <vector>

#include "worksheet/page_writer.h"
#include "worksheet/worksheet_page.h"

namespace varnok {
namespace {

QString Title() { return QString::fromLatin1(kWhtrWorksheetTitle); }

bool WriteWhtrWorksheet(PageWriter& page, double height,
                        const WhtrWorksheetData& data) {
  page.Title(Title(), Q(data.standard));

  page.Heading(QStringLiteral("Soldier and measuring teams"));
  const WorksheetIdentity& who = data.identity;
  page.Fields({{"Name", Q(who.name), 0.62}, {"Rank", Q(who.rank), 0.38}});
  page.Fields({{"Unit", Q(who.unit), 0.74}, {"Date", Q(who.date), 0.26}});
  page.Fields({{"First team (names)", Q(data.firstTeam), 0.5},
               {"Second team, confirming (names)", Q(data.secondTeam), 0.5}});

  page.Heading(QStringLiteral("Measurements"));
  const bool second = data.confirmation != WhtrConfirmation::kNotNeeded;
  std::vector<Column> columns;
  if (second) {
    columns = {{QStringLiteral("Measurement"), 0.20},
               {QStringLiteral("First team, as taken"), 0.23},
               {QStringLiteral("Recorded"), 0.17},
               {QStringLiteral("Confirmation, as taken"), 0.23},
               {QStringLiteral("Recorded"), 0.17}};
  } else {
    columns = {{QStringLiteral("Measurement"), 0.30},
               {QStringLiteral("As taken"), 0.40},
               {QStringLiteral("Recorded"), 0.30}};
  }
  std::vector<std::vector<QString>> rows;
  for (const WhtrRow& r : data.rows) {
    std::vector<QString> cells = {Q(r.measurement), Q(r.firstTaken),
                                  Q(r.firstRecorded)};
    if (second) {
      cells.push_back(Q(r.confirmationTaken));
      cells.push_back(Q(r.confirmationRecorded));
    }
    rows.push_back(std::move(cells));
  }
  page.Table(columns, rows);
  page.Note(Q(data.readingRule));

  page.Heading(QStringLiteral("Result"));
  page.Pair(QStringLiteral("First measurement"), Q(data.firstResult));
  switch (data.confirmation) {
    case WhtrConfirmation::kNotNeeded:
      page.Pair(QStringLiteral("Confirmation"),
                QStringLiteral("Not needed: the first measurement meets the "
                               "standard."));
      break;
    case WhtrConfirmation::kToBeTaken:
      page.Pair(QStringLiteral("Confirmation"),
                QStringLiteral("Required: three new readings by a different "
                               "team the same duty day, at the same height."));
      break;
    case WhtrConfirmation::kTaken:
      page.Pair(QStringLiteral("Confirmation"), Q(data.confirmationResult));
      break;
  }
  page.Pair(QStringLiteral("Result of record"), Q(data.resultOfRecord), true);
  page.Pair(QStringLiteral("Largest waist meeting the standard"),
            QStringLiteral("%1 at a height of %2")
                .arg(Q(data.largestWaist), Q(data.recordedHeight)));

  page.Heading(QStringLiteral("Signatures"));
  page.Signature(QStringLiteral("First team (name, rank and signature)"));
  if (second) {
    page.Signature(QStringLiteral("Second team (name, rank and signature)"));
  }
  page.Signature(QStringLiteral("Soldier's signature"));

  const double footer = page.Footer(
      QStringLiteral("Prepared with Desktop Girvane. A worksheet of its own "
                     "layout, not an official form: DA Form 5500 (July 2026) "
                     "is the official record."),
      height);
  return page.y() <= footer;
}

}  // namespace

bool PaintWorksheet(QPainter& painter, const QRectF& area, double dotsPerInch,
                    const WhtrWorksheetData& data) {
  return PaintPage(painter, area, dotsPerInch,
                   [&](PageWriter& page, double height) {
                     return WriteWhtrWorksheet(page, height, data);
                   });
}

QImage RenderWorksheet(const WhtrWorksheetData& data, int dotsPerInch) {
  return RenderPage(dotsPerInch, [&](PageWriter& page, double height) {
    return WriteWhtrWorksheet(page, height, data);
  });
}

QByteArray WorksheetPdf(const WhtrWorksheetData& data) {
  return PagePdf(Title(), [&](PageWriter& page, double height) {
    return WriteWhtrWorksheet(page, height, data);
  });
}

bool WriteWorksheetPdf(const WhtrWorksheetData& data, const std::string& path,
                       std::string* error) {
  return WritePagePdf(Title(), path, error,
                      [&](PageWriter& page, double height) {
                        return WriteWhtrWorksheet(page, height, data);
                      });
}

}  // namespace varnok
