#include "tests/support/pdf_reader.h"

#include <QProcess>

namespace varnok::testing {
namespace {

QString Run(const char* program, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLocal8Bit(program), arguments);
  if (!process.waitForFinished(60000) ||
      process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString PdfText(const QString& path) {
  QString text = Run(VARNOK_PDFTOTEXT, {path, QStringLiteral("-")});
  return text.simplified();
}

PdfInfo ReadPdfInfo(const QString& path) {
  PdfInfo info;
  const QString text = Run(VARNOK_PDFINFO, {path});
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    const QString key = line.left(colon);
    const QString value = line.mid(colon + 1).trimmed();
    if (key == QLatin1String("Pages")) info.pages = value.toInt();
    if (key == QLatin1String("Page size")) info.pageSize = value;
  }
  return info;
}

}  // namespace varnok::testing
