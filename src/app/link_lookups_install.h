#pragma once
// The main window's answers to the link lookups of the properties panel (page names, link
// targets and sources) and the link operations it runs itself.

class QString;
class QWidget;

namespace velto {

class TForm1;

// Fills LinkLookups() with lookups over the window's document.
void InstallLinkLookups(TForm1& window);

// The link buttons of the parent-child and text-link categories on the current page's
// selection: false when command is not one of them.
bool RunLinkPanelCommand(TForm1& window, const QString& command, QWidget* source);

} // namespace velto
