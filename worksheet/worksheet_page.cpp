#include "worksheet/worksheet_page.h"

#include <QPageSize>
#include <algorithm>
#include <vector>

#include "worksheet/page_writer.h"

namespace varnok {
namespace {

// Three-quarter-inch margins, in points.
constexpr double kMargin = 54;

}  // namespace

QPageLayout WorksheetPageLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                     QMarginsF(kMargin, kMargin, kMargin, kMargin),
                     QPageLayout::Point);
}

namespace {

bool WriteWorksheet(PageWriter& page, double height,
                    const WorksheetData& data) {
  page.Title(QString::fromLatin1(kWorksheetTitle), Q(data.standard));

  page.Heading(QStringLiteral("Soldier"));
  const WorksheetIdentity& who = data.identity;
  page.Fields({{"Name", Q(who.name), 0.62}, {"Rank", Q(who.rank), 0.38}});
  page.Fields({{"Unit", Q(who.unit), 0.74}, {"Date", Q(who.date), 0.26}});
  page.Fields({{"Sex", Q(data.sex), 0.16},
               {"Age", Q(data.age), 0.16},
               {"Height", Q(data.height), 0.34},
               {"Weight", Q(data.weight), 0.34}});

  page.Heading(QStringLiteral("Method"));
  page.Pair(QStringLiteral("Standard"), Q(data.standard));
  page.Pair(QStringLiteral("How the body fat is found"), Q(data.method));

  page.Heading(QStringLiteral("Measurements"));
  const bool converted =
      std::any_of(data.rows.begin(), data.rows.end(),
                  [](const WorksheetRow& r) { return !r.converted.empty(); });
  std::vector<Column> columns;
  std::vector<std::vector<QString>> rows;
  if (converted) {
    columns = {{QStringLiteral("Measurement"), 0.31},
               {QStringLiteral("As taken"), 0.21},
               {QStringLiteral("In inches and pounds"), 0.24},
               {QStringLiteral("As the method reads it"), 0.24}};
  } else {
    columns = {{QStringLiteral("Measurement"), 0.36},
               {QStringLiteral("As taken"), 0.30},
               {QStringLiteral("As the method reads it"), 0.34}};
  }
  for (const WorksheetRow& r : data.rows) {
    std::vector<QString> cells = {Q(r.measurement), Q(r.taken)};
    if (converted) cells.push_back(Q(r.converted));
    cells.push_back(r.read.empty() ? QStringLiteral("not in the estimate")
                                   : Q(r.read));
    rows.push_back(std::move(cells));
  }
  page.Table(columns, rows);
  page.Note(Q(data.readingRule));

  page.Heading(QStringLiteral("Result"));
  QString bodyFat = Q(data.bodyFat);
  if (!data.equation.empty()) {
    bodyFat +=
        QStringLiteral("   (the equation gives %1)").arg(Q(data.equation));
  }
  page.Pair(QStringLiteral("Body fat"), bodyFat);
  if (!data.limit.empty()) {
    page.Pair(QStringLiteral("Maximum allowed for the age group"),
              Q(data.limit));
  }
  page.Pair(QStringLiteral("Standard met"), Q(data.complianceText), true);
  if (!data.toLose.empty()) {
    page.Pair(QStringLiteral("Body fat to lose"), Q(data.toLose));
  }
  page.Pair(QStringLiteral("The calculator's result"), Q(data.resultLine));

  page.Heading(QStringLiteral("Signatures"));
  page.Signature(QStringLiteral("Prepared by (name, rank and signature)"));
  page.Signature(QStringLiteral("Approved by (name, rank and signature)"));
  page.Signature(QStringLiteral("Soldier's signature"));

  const double footer = page.Footer(
      QStringLiteral("Prepared with Desktop Girvane. A worksheet of its own "
                     "layout, not an official form."),
      height);
  return page.y() <= footer;
}

}  // namespace

bool PaintWorksheet(QPainter& painter, const QRectF& area, double dotsPerInch,
                    const WorksheetData& data) {
  return PaintPage(painter, area, dotsPerInch,
                   [&](PageWriter& page, double height) {
                     return WriteWorksheet(page, height, data);
                   });
}

QImage RenderWorksheet(const WorksheetData& data, int dotsPerInch) {
  return RenderPage(dotsPerInch, [&](PageWriter& page, double height) {
    return WriteWorksheet(page, height, data);
  });
}

QByteArray WorksheetPdf(const WorksheetData& data) {
  return PagePdf(QString::fromLatin1(kWorksheetTitle),
                 [&](PageWriter& page, double height) {
                   return WriteWorksheet(page, height, data);
                 });
}

bool WriteWorksheetPdf(const WorksheetData& data, const std::string& path,
                       std::string* error) {
  return WritePagePdf(QString::fromLatin1(kWorksheetTitle), path, error,
                      [&](PageWriter& page, double height) {
                        return WriteWorksheet(page, height, data);
                      });
}

}  // namespace varnok
