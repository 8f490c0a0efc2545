// The calculator's own help window, for desktops without a viewer for
// compiled help: the file's contents and keyword index beside its pages,
// links followed inside the file, Back and Forward. A help file may come
// from anywhere: pages load nothing from outside it, too heavy a page is
// not laid out, and only web and mail links reach the desktop. Reading the
// file is ChmFile's.
#ifndef VARNOK_HELP_HELP_WINDOW_H_
#define VARNOK_HELP_HELP_WINDOW_H_

#include <QString>
#include <QTextBrowser>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "help/chm_file.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnok::help {

// Shows the pages of a ChmFile; links into the file are loaded from it, web
// and mail links go to the desktop, other links are refused with a message.
class ChmBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  ChmBrowser(const ChmFile* file, QWidget* parent);

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void OnAnchorClicked(const QUrl& link);

  const ChmFile* file_;
};

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // Takes the open file; `path` names it in the title and to the opener.
  HelpWindow(std::unique_ptr<ChmFile> file, const QString& path,
             QWidget* parent = nullptr);
  ~HelpWindow() override;

  const QString& Path() const { return path_; }
  QTreeWidget* ContentsList() const { return contents_; }
  QTabWidget* Tabs() const { return tabs_; }
  QLineEdit* IndexFilter() const { return filter_; }
  QListWidget* IndexList() const { return index_; }
  ChmBrowser* Page() const { return page_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* ForwardButton() const { return forward_; }

  // Shows the page at `local` ("standards.html#limits"), relative to the
  // file's root.
  void ShowTopic(const QString& local);
  // The inner path of the page shown ("/standards.html").
  QString CurrentTopic() const;

 private:
  void FillContents(const std::vector<ContentsEntry>& entries,
                    QTreeWidgetItem* parent);
  void SelectInContents(const QUrl& shown);
  void FillIndex(const std::vector<ContentsEntry>& entries);
  void FilterIndex(const QString& text);
  void OpenItem(const QVariant& local);

  std::unique_ptr<ChmFile> file_;
  QString path_;
  QTabWidget* tabs_;
  QTreeWidget* contents_;
  QLineEdit* filter_;
  QListWidget* index_;
  ChmBrowser* page_;
  QPushButton* back_;
  QPushButton* forward_;
};

// The scheme of the links that name a page inside the open file.
inline constexpr char kChmScheme[] = "chm";

}  // namespace varnok::help

#endif  // VARNOK_HELP_HELP_WINDOW_H_
