#pragma once
// The words Qt's own dialogs show that its French translation lacks: the print dialog's double-sided
// printing box and its properties' advanced tab, the file dialog's type column. Installed after Qt's
// translation, so that it is asked first; every other text it leaves to Qt's.

class QTranslator;

// Installs the words on the running application; the translator belongs to the application (deleting it
// uninstalls it).
QTranslator* InstallerComplementsTraductionQt();
