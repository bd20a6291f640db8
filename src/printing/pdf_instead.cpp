/*
 * Leads the user from the question to a written PDF and returns true only when the file was saved.
 * The target is checked before `make` runs, and saving can still refuse it afterwards. Declining
 * or cancelling ends quietly, while a refusal or failure shows a message.
 */
#include "printing/pdf_instead.h"

#include "common/app_state.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "printing/page_output.h"
#include "storage/output_file.h"

#include <QWidget>

namespace karteko {

bool savePdfInstead(QWidget *parent, AppState &state, const PdfInsteadTexts &texts, const PdfMaker &make)
{
    if (!MessageBox::askYesNo(parent, parent->windowTitle(), texts.question))
        return false;
    const QString fileName = PageOutput::askForPdfFile(parent, texts.caption, texts.filter);
    if (fileName.isEmpty())
        return false;
    auto refuse = [&](OutputProblem problem) {
        MessageBox::error(parent, state.messages.msgErrorTitle, OutputFileTexts::refusal(fileName, problem));
        return false;
    };
    const QString settingsFile = state.settings.filePath();
    if (const OutputTarget target = resolveOutputFile(fileName, settingsFile); !target.ok())
        return refuse(target.problem);
    const std::optional<QByteArray> pdf = make();
    if (!pdf)
        return false;
    OutputProblem refused = OutputProblem::None;
    // Empty bytes skip the save and leave `refused` at None, so the general failure text appears
    // below instead of a reason about the file.
    if (!pdf->isEmpty() && saveOutputFile(state.disk, fileName, settingsFile, *pdf, &refused))
        return true;
    if (refused != OutputProblem::None)
        return refuse(refused);
    MessageBox::error(parent, state.messages.msgErrorTitle, texts.failed);
    return false;
}

} // namespace karteko
