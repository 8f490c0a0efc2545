// The one way the calculator opens a help file, for its Help command and for
// the help links of the desktop: the desktop's viewer for compiled help when
// one is set up, else the calculator's own help window. Says so when the
// file is missing or unreadable.
#ifndef VARNOK_HELP_HELP_OPENER_H_
#define VARNOK_HELP_HELP_OPENER_H_

#include <QString>

class QWidget;

namespace varnok::help {

class HelpWindow;

inline constexpr char kHelpMimeType[] = "application/vnd.ms-htmlhelp";

enum class HelpOpened {
  kMissing,     // no such file; the message named it
  kUnreadable,  // not a help file libchm can read; the message said why
  kByDesktop,   // handed to the desktop's application for the type
  kInWindow,    // shown in a HelpWindow
};

// Opens `path`. Messages are boxes with the caption "Girvane" over `owner`.
// The help window is a window of its own, kept above `owner`'s window and
// deleted when closed; a window already showing `path` is raised instead of
// opening another. `window`, when given, receives the window shown.
HelpOpened OpenHelpFile(QWidget* owner, const QString& path,
                        HelpWindow** window = nullptr);

// The help file that a package installed with the running program: empty
// when the program does not run from a package.
QString PackagedHelpFile();

}  // namespace varnok::help

#endif  // VARNOK_HELP_HELP_OPENER_H_
