// The page geometry on any layout number, line choice, texts and font
// metrics: nothing overflows or crashes, every addressee line is centred on
// one axis that leaves room for the widest line, and the sender block always
// takes its six places.
#include "printing/page_layout.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace karteko;

namespace {

// A monospace surface whose character width and line height come from the
// input; it records what is drawn.
class MeasuringSurface : public PrintSurface
{
public:
    double charWidth = 1;
    double lineHeight = 1;
    double size = 12;
    struct Text
    {
        double left, top, width;
        QString text;
        double pointSize;
        bool bold;
    };
    std::vector<Text> texts;
    bool bold = false;

    void setFont(const QString &, double pointSize, bool isBold) override
    {
        size = pointSize;
        bold = isBold;
    }
    double textWidth(const QString &text) override { return charWidth * size / 12 * double(text.size()); }
    double textHeight(const QString &) override { return lineHeight * size / 12; }
    void drawText(double left, double top, const QString &text) override
    {
        texts.push_back({left, top, textWidth(text), text, size, bold});
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        if (!std::isfinite(x1 + y1 + x2 + y2))
            std::abort();
    }
    void drawRectangle(const MillimetreRect &, std::optional<RgbColour>) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    if (size < 8)
        return 0;
    PrintSettings print;
    print.printMode = data[0];
    const unsigned chosen = unsigned(data[1]) | unsigned(data[2] & 3) << 8;
    for (int i = 0; i < 10; ++i)
        print.addresseePrint[size_t(i)] = chosen >> i & 1;
    MeasuringSurface surface;
    surface.charWidth = data[3] / 16.0; // 0 to 16 mm a character
    surface.lineHeight = data[4] / 8.0; // 0 to 32 mm a line
    const QString language = QString(QChar(u"EHSX"[data[5] & 3]));
    const bool forPrinter = data[6] & 1;
    // The rest: the sixteen lines, separated by zero bytes.
    const QByteArray rest(reinterpret_cast<const char *>(data + 7), qsizetype(size - 7));
    const QList<QByteArray> parts = rest.split('\0');
    for (int i = 0; i < 16 && i < parts.size(); ++i) {
        const QString line = QString::fromLatin1(parts[i].left(400));
        if (i < 10)
            print.addresseeLines[size_t(i)] = line;
        else
            print.senderLines[size_t(i - 10)] = line;
    }

    DrawLayout(surface, forPrinter, print, language);

    int addressee = 0;
    for (bool on : print.addresseePrint)
        addressee += on;
    if (int(surface.texts.size()) != addressee + 6)
        std::abort();
    // Addressee lines share one centre axis, and none ends past R unless it is
    // wider than the band allows.
    const LayoutReference reference = layoutReference(print.printMode);
    double axis = NAN;
    double widest = 0;
    for (const auto &text : surface.texts) {
        if (!std::isfinite(text.left) || !std::isfinite(text.top))
            std::abort();
        if (text.pointSize == SenderPointSize * surface.fontScale())
            continue;
        const double centre = text.left + text.width / 2;
        if (std::isnan(axis))
            axis = centre;
        else if (std::abs(centre - axis) > 1e-6)
            std::abort();
        widest = std::max(widest, text.width);
    }
    if (!std::isnan(axis) && widest < 30000 &&
        axis + std::max(35.0, std::round(widest) / 2) > reference.addresseeRight + 1)
        std::abort();
    return 0;
}
