// The main window's commands of the exchange: Export, Import and a file
// dropped on the window.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace karteko {

class StateViews;

void runExport(StateViews &window);

// Imports a file: the one given (a drop), or the one the file dialog gives.
void runImport(StateViews &window, const QString &path = {});

// Whether a dropped file is one the import takes (.vcf, .vcard, .csv).
bool isExchangeFileName(const QString &path);

// The file dialogs of the exchange. Tests answer them through a responder
// (an empty text: the dialog was cancelled), so that none waits on a real one.
class ExchangeFileDialog
{
public:
    enum class Kind { Save, Open };
    using Responder = std::function<QString(Kind, const QString &suggested)>;
    static void setResponder(Responder responder);
    static QString ask(StateViews &window, Kind kind, const QString &title, const QString &suggested,
                       const QString &filter);
};

} // namespace karteko
