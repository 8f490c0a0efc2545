#include "help/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/icons.h"
#include "platform/ui/shell.h"
#include "resources/shared_ids.h"

namespace varnok::help {
namespace {

// The item's page, kept with it for clicks and for finding the page shown.
constexpr int kLocalRole = Qt::UserRole;

QUrl TopicUrl(const QString& local) {
  QUrl url;
  url.setScheme(QString::fromLatin1(kChmScheme));
  const qsizetype hash = local.indexOf(QLatin1Char('#'));
  QString path = hash < 0 ? local : local.left(hash);
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  url.setPath(path);
  if (hash >= 0) url.setFragment(local.mid(hash + 1));
  return url;
}

QString Missing(const QString& path) {
  return QStringLiteral(
             "<html><body><h1>Page not found</h1><p>This help file holds no "
             "page %1.</p></body></html>")
      .arg(path.toHtmlEscaped());
}

}  // namespace

ChmBrowser::ChmBrowser(const ChmFile* file, QWidget* parent)
    : QTextBrowser(parent), file_(file) {
  // Links are followed here, so that those leaving the file reach the
  // desktop instead of an empty page.
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this,
          &ChmBrowser::OnAnchorClicked);
}

QVariant ChmBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() != QLatin1String(kChmScheme)) {
    return QTextBrowser::loadResource(type, name);
  }
  const std::optional<std::string> bytes =
      file_->Read(name.path().toStdString());
  if (!bytes) {
    if (type == QTextDocument::HtmlResource) return Missing(name.path());
    return {};
  }
  if (type == QTextDocument::HtmlResource ||
      type == QTextDocument::StyleSheetResource) {
    return QString::fromUtf8(bytes->data(),
                             static_cast<qsizetype>(bytes->size()));
  }
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

void ChmBrowser::OnAnchorClicked(const QUrl& link) {
  const QUrl target = source().resolved(link);
  if (target.scheme() == QLatin1String(kChmScheme)) {
    setSource(target);
  } else {
    platform::ShellOpenUrl(target);
  }
}

HelpWindow::HelpWindow(std::unique_ptr<ChmFile> file, const QString& path,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      file_(std::move(file)),
      path_(path),
      contents_(new QTreeWidget(this)),
      page_(new ChmBrowser(file_.get(), this)),
      back_(new QPushButton(QStringLiteral("< &Back"), this)),
      forward_(new QPushButton(QStringLiteral("&Forward >"), this)) {
  const QString title = file_->Title().empty()
                            ? QFileInfo(path).fileName()
                            : QString::fromStdString(file_->Title());
  setWindowTitle(title);
  platform::SetWindowIcon(this,
                          platform::LoadIconResource(resources::kIconWindow));
  setAccessibleName(title);

  contents_->setHeaderHidden(true);
  contents_->setAccessibleName(QStringLiteral("Contents"));
  page_->setAccessibleName(QStringLiteral("Page"));
  FillContents(file_->Contents(), nullptr);
  contents_->expandAll();

  auto* splitter = new QSplitter(this);
  splitter->addWidget(contents_);
  splitter->addWidget(page_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 580});

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(splitter, 1);

  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(back_, &QPushButton::clicked, page_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, page_, &QTextBrowser::forward);
  connect(page_, &QTextBrowser::backwardAvailable, back_,
          &QPushButton::setEnabled);
  connect(page_, &QTextBrowser::forwardAvailable, forward_,
          &QPushButton::setEnabled);
  connect(page_, &QTextBrowser::sourceChanged, this,
          &HelpWindow::SelectInContents);
  connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, page_,
          &QTextBrowser::backward);
  connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated,
          page_, &QTextBrowser::forward);
  connect(new QShortcut(QKeySequence::Close, this), &QShortcut::activated, this,
          &QWidget::close);
  const auto open = [this](QTreeWidgetItem* item) {
    const QString local = item->data(0, kLocalRole).toString();
    if (!local.isEmpty()) ShowTopic(local);
  };
  connect(contents_, &QTreeWidget::itemActivated, this, open);
  connect(contents_, &QTreeWidget::itemClicked, this, open);

  resize(820, 600);
  QString start = QString::fromStdString(file_->DefaultTopic());
  if (start.isEmpty() && contents_->topLevelItemCount() > 0) {
    start = contents_->topLevelItem(0)->data(0, kLocalRole).toString();
  }
  ShowTopic(start.isEmpty() ? QStringLiteral("index.html") : start);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::FillContents(const std::vector<ContentsEntry>& entries,
                              QTreeWidgetItem* parent) {
  for (const ContentsEntry& entry : entries) {
    auto* item =
        parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
    item->setText(0, QString::fromStdString(entry.name));
    item->setData(0, kLocalRole, QString::fromStdString(entry.local));
    FillContents(entry.children, item);
  }
}

void HelpWindow::ShowTopic(const QString& local) {
  page_->setSource(TopicUrl(local));
}

QString HelpWindow::CurrentTopic() const { return page_->source().path(); }

void HelpWindow::SelectInContents(const QUrl& shown) {
  // The signal comes before source() names the new page; its argument is
  // the page.
  const QString current = shown.path();
  QTreeWidgetItemIterator it(contents_);
  for (; *it; ++it) {
    if (TopicUrl((*it)->data(0, kLocalRole).toString()).path() == current) {
      const QSignalBlocker quiet(contents_);
      contents_->setCurrentItem(*it);
      return;
    }
  }
}

}  // namespace varnok::help
