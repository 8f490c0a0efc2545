// The calculator's own help window, for desktops without a viewer for
// compiled help: the file's contents list beside its pages, links followed
// inside the file, Back and Forward. Reading the file is ChmFile's.
#ifndef VARNOK_HELP_HELP_WINDOW_H_
#define VARNOK_HELP_HELP_WINDOW_H_

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <memory>

#include "help/chm_file.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnok::help {

// Shows the pages of a ChmFile; links into the file are loaded from it, links
// out of it go to the desktop.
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

  std::unique_ptr<ChmFile> file_;
  QString path_;
  QTreeWidget* contents_;
  ChmBrowser* page_;
  QPushButton* back_;
  QPushButton* forward_;
};

// The scheme of the links that name a page inside the open file.
inline constexpr char kChmScheme[] = "chm";

}  // namespace varnok::help

#endif  // VARNOK_HELP_HELP_WINDOW_H_
