// The progress of reading a file to import: what is being done, how far it
// is, and a Cancel that stops it.
#pragma once

#include "exchange/read_outcome.h"

#include <QProgressDialog>

namespace karteko {

class StateViews;

// frmprogress: shows only when the reading lasts about a second.
class ReadingProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit ReadingProgressDialog(StateViews &window);

    // What the reader calls as it goes: false once Cancel was pressed.
    ReadProgress callback();
};

} // namespace karteko
