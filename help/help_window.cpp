#include "help/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "help/page_check.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shell.h"
#include "resources/shared_ids.h"

namespace varnok::help {
namespace {

// The item's page, kept with it for clicks and for finding the page shown.
constexpr int kLocalRole = Qt::UserRole;
// An index line's keyword and, for a line below another, the keyword above
// it: typing either finds the line.
constexpr int kKeywordsRole = Qt::UserRole + 1;
// The row of the index line above a line; -1 on the top level.
constexpr int kParentRowRole = Qt::UserRole + 2;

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

QString NotShown(const QString& path, const std::string& why) {
  return QStringLiteral(
             "<html><body><h1>Page cannot be shown</h1><p>The page %1 of "
             "this help file cannot be shown: %2.</p></body></html>")
      .arg(path.toHtmlEscaped(), QString::fromStdString(why).toHtmlEscaped());
}

QString Unreadable(const QString& path, const std::string& why) {
  return QStringLiteral(
             "<html><body><h1>Page cannot be read</h1><p>The page %1 of this "
             "help file cannot be read: %2.</p></body></html>")
      .arg(path.toHtmlEscaped(), QString::fromStdString(why).toHtmlEscaped());
}

// The links the desktop may open for a help file from anywhere: not files,
// scripts or whatever else a desktop opener would run.
bool LeavesForTheDesktop(const QUrl& link) {
  const QString scheme = link.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto");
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
  // Nothing from outside the help file: a page could name /dev/zero, a
  // FIFO or a network share.
  if (name.scheme() != QLatin1String(kChmScheme)) return {};
  std::string error;
  const std::optional<std::string> bytes =
      file_->Read(name.path().toStdString(), &error);
  if (!bytes) {
    if (type != QTextDocument::HtmlResource) return {};
    return error.empty() ? Missing(name.path())
                         : Unreadable(name.path(), error);
  }
  if (type == QTextDocument::HtmlResource) {
    if (const std::string why = CheckPage(*bytes); !why.empty()) {
      return NotShown(name.path(), why);
    }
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
  } else if (LeavesForTheDesktop(target)) {
    platform::ShellOpenUrl(target);
  } else {
    platform::ShowMessageBox(
        this,
        QStringLiteral("The link \"%1\" is not opened: from help, only web "
                       "and mail links are.")
            .arg(target.toDisplayString()),
        QStringLiteral("Girvane"), platform::MessageIcon::kExclamation);
  }
}

HelpWindow::HelpWindow(std::unique_ptr<ChmFile> file, const QString& path,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      file_(std::move(file)),
      path_(path),
      tabs_(new QTabWidget(this)),
      contents_(new QTreeWidget(this)),
      filter_(new QLineEdit(this)),
      index_(new QListWidget(this)),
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
  filter_->setAccessibleName(QStringLiteral("Keyword"));
  filter_->setPlaceholderText(QStringLiteral("Type a keyword"));
  filter_->setClearButtonEnabled(true);
  index_->setAccessibleName(QStringLiteral("Index"));
  FillIndex(file_->Index());

  auto* indexPage = new QWidget(this);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(0, 0, 0, 0);
  indexLayout->addWidget(filter_);
  indexLayout->addWidget(index_, 1);
  tabs_->addTab(contents_, QStringLiteral("&Contents"));
  tabs_->addTab(indexPage, QStringLiteral("&Index"));
  tabs_->setTabEnabled(1, index_->count() > 0);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs_);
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
    OpenItem(item->data(0, kLocalRole));
  };
  connect(contents_, &QTreeWidget::itemActivated, this, open);
  connect(contents_, &QTreeWidget::itemClicked, this, open);
  const auto openKeyword = [this](QListWidgetItem* item) {
    OpenItem(item->data(kLocalRole));
  };
  connect(index_, &QListWidget::itemActivated, this, openKeyword);
  connect(index_, &QListWidget::itemClicked, this, openKeyword);
  connect(filter_, &QLineEdit::textChanged, this, &HelpWindow::FilterIndex);
  connect(filter_, &QLineEdit::returnPressed, this, [this] {
    if (QListWidgetItem* item = index_->currentItem();
        item && !item->isHidden()) {
      OpenItem(item->data(kLocalRole));
    }
  });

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

void HelpWindow::FillIndex(const std::vector<ContentsEntry>& entries) {
  // Depth first without recursion; a line below another is indented.
  struct Pending {
    const ContentsEntry* entry;
    int depth;
    int parentRow;
    QString above;
  };
  std::vector<Pending> pending;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    pending.push_back({&*it, 0, -1, QString()});
  }
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    const QString name = QString::fromStdString(next.entry->name);
    auto* item = new QListWidgetItem(
        QString(next.depth * 4, QLatin1Char(' ')) + name, index_);
    item->setData(kLocalRole, QString::fromStdString(next.entry->local));
    item->setData(kKeywordsRole, QStringList{name, next.above});
    item->setData(kParentRowRole, next.parentRow);
    const QString above = next.depth == 0 ? name : next.above;
    const int row = index_->count() - 1;
    const auto& children = next.entry->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      pending.push_back({&*it, next.depth + 1, row, above});
    }
  }
}

void HelpWindow::FilterIndex(const QString& text) {
  const QString typed = text.trimmed();
  for (int i = 0; i < index_->count(); ++i) {
    QListWidgetItem* item = index_->item(i);
    bool match = typed.isEmpty();
    for (const QString& keyword : item->data(kKeywordsRole).toStringList()) {
      if (!keyword.isEmpty() &&
          keyword.startsWith(typed, Qt::CaseInsensitive)) {
        match = true;
      }
    }
    item->setHidden(!match);
    // A line found by its own name is shown under the lines above it.
    if (match) {
      for (int up = item->data(kParentRowRole).toInt(); up >= 0;
           up = index_->item(up)->data(kParentRowRole).toInt()) {
        index_->item(up)->setHidden(false);
      }
    }
  }
  for (int i = 0; i < index_->count(); ++i) {
    if (!index_->item(i)->isHidden()) {
      index_->setCurrentItem(index_->item(i));
      index_->scrollToItem(index_->item(i));
      break;
    }
  }
}

void HelpWindow::OpenItem(const QVariant& local) {
  const QString page = local.toString();
  if (!page.isEmpty()) ShowTopic(page);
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
