/*
 * Draws a bar chart from ChartData in a child window of its own. create registers the window class
 * and makes the window with this object attached, and procedure routes its messages to the object.
 * WM_SETFONT keeps the upright font and makes a copy turned a quarter turn for upward text; until
 * both exist, only the background and frame are painted. setData stores the data and invalidates
 * the window, and WM_PAINT draws into an off-screen bitmap, then copies it onto the screen.
 */
#include "shell/win32/chart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/code_page_win32.h"
#include "shell/win32/window_class.h"

namespace bk {

namespace {

constexpr wchar_t kChartClass[] = L"BrackenmoorChart";
void fill(HDC dc, const RECT& r, Colour colour) {
    UniqueBrush brush(CreateSolidBrush(colour));
    // When the brush cannot be made, the area is left unfilled.
    if (brush) FillRect(dc, &r, brush.get());
}

int textLength(HDC dc, const std::wstring& s) {
    SIZE size{};
    GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
    // A failed measurement leaves the size at zero, so the text counts as zero long.
    return size.cx;
}

}  // namespace

Chart::~Chart() {
    // The window's last messages must not reach an object that is half gone.
    if (hwnd()) forgetWindowObject(hwnd());
}

bool Chart::create() {
    if (!registerWindowClass({instance(), kChartClass, procedure, false}, failures_)) return false;
    return makeWindow(kChartClass, 0, 0, this);
}

void Chart::useFont(HFONT font) {
    // A null font means the stock GUI font.
    font_ = font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW turned{};
    if (!GetObjectW(font_, sizeof turned, &turned)) {
        failed(L"GetObjectW(font)");
        return;
    }
    // Escapement and orientation are in tenths of a degree: 900 turns the text to run upward.
    turned.lfEscapement = turned.lfOrientation = 900;
    rotated_.reset(CreateFontIndirectW(&turned));
    if (!rotated_) failed(L"CreateFontIndirectW(upward)");
}

void Chart::setData(const ChartData& data) {
    data_ = data;
    // Data set before the window exists is drawn by the first WM_PAINT; FALSE skips erasing, which
    // the painting makes needless.
    if (hwnd() && !InvalidateRect(hwnd(), nullptr, FALSE)) failed(L"InvalidateRect");
}

LRESULT CALLBACK Chart::procedure(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    Chart* self = windowObject<Chart>(h, msg, lParam);
    // Messages for a window with no object attached go to the default procedure.
    if (!self) return DefWindowProcW(h, msg, wParam, lParam);
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // the painting covers every pixel
        case WM_SETFONT:
            self->useFont(reinterpret_cast<HFONT>(wParam));
            // The low word of lParam is WM_SETFONT's redraw flag.
            if (LOWORD(lParam)) InvalidateRect(h, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(self->font_);
        case WM_PAINT:
            self->failures_.guard(L"painting the chart", [&] { self->onPaint(h); });
            return 0;
        case WM_NCDESTROY:
            forgetWindowObject(h);
            break;
        default:
            break;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}

void Chart::onPaint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    if (!dc) {
        failed(L"BeginPaint");
        return;
    }
    RECT client{};
    GetClientRect(h, &client);
    {
        UniqueMemoryDc memory(CreateCompatibleDC(dc));
        // The bitmap is made compatible with the window's DC, because one made from the new memory
        // DC would be monochrome.
        UniqueBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
        if (memory && bitmap) {
            SelectedObject into(memory.get(), bitmap.get());
            paint(memory.get(), client);
            if (!BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY))
                failed(L"BitBlt");
        } else {
            paint(dc, client);  // straight onto the screen: it may flicker, but it shows
        }
    }
    EndPaint(h, &ps);
}

void Chart::paint(HDC dc, const RECT& area) const {
    fill(dc, area, kChartBackground);
    {
        UniqueBrush frame(CreateSolidBrush(rgb(160, 160, 160)));
        if (frame) FrameRect(dc, &area, frame.get());
    }
    const std::vector<ChartBar>& bars = data_.bars;
    // Without bars or without both fonts, only the background and frame show.
    if (bars.empty() || !font_ || !rotated_) return;

    SetBkMode(dc, TRANSPARENT);
    SelectedObject font(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int textHeight = metrics.tmHeight;
    std::vector<std::wstring> labels, captions;
    std::vector<int> labelLengths, captionLengths;
    int longestLabel = 0, longestCaption = 0;
    // Both start at 0 so that the zero line always lies within the drawn span.
    double highest = 0, lowest = 0;
    for (const ChartBar& bar : bars) {
        labels.push_back(gbkToWide(bar.label));
        captions.push_back(gbkToWide(bar.caption));
        // Measured with the upright font, which gives the length the turned text takes up along
        // its line.
        labelLengths.push_back(textLength(dc, labels.back()));
        captionLengths.push_back(textLength(dc, captions.back()));
        longestLabel = std::max(longestLabel, labelLengths.back());
        longestCaption = std::max(longestCaption, captionLengths.back());
        if (bar.value) {
            highest = std::max(highest, *bar.value);
            lowest = std::min(lowest, *bar.value);
        }
    }

    // Bands from the top: captions over the highest bar, the bars, captions under the lowest
    // bar (only when a bar goes down), the labels.
    const int pad = layout_.scaled(4);
    const int left = area.left + pad, right = area.right - pad;
    // The labels' band, as tall as the longest label, sits above the bottom padding.
    const int labelTop = area.bottom - pad - longestLabel;
    const int top = area.top + pad + longestCaption;
    int bottom = labelTop - pad - (lowest < 0 ? longestCaption + pad : 0);
    // A chart too small for its bands still keeps a one-pixel span for bars.
    if (bottom <= top) bottom = top + 1;
    const double span = highest - lowest;
    const double scale = span > 0 ? (bottom - top) / span : 0;
    // For values 30 and -10 with bottom - top = 200, the span is 40, the scale 5 and the zero line
    // top + 150; with no span (all values zero or none), the zero line sits at the bottom.
    const int zeroY = span > 0 ? top + static_cast<int>(std::lround(highest * scale)) : bottom;
    // Edges are rounded from i * column, so the columns tile the width without gaps: 100 pixels
    // and 3 bars give edges 0, 33, 67 and 100.
    const double column = static_cast<double>(right - left) / static_cast<double>(bars.size());

    SelectObject(dc, rotated_.get());
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // Upward text stands right of its starting point and runs up from it.
    auto writeUp = [&](const std::wstring& s, int centreX, int bottomY, Colour colour) {
        SetTextColor(dc, colour);
        // Shifting left by half the text height centres the turned line on centreX.
        TextOutW(dc, centreX - textHeight / 2, bottomY, s.c_str(), static_cast<int>(s.size()));
    };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int x0 = left + static_cast<int>(std::lround(static_cast<double>(i) * column));
        const int x1 = left + static_cast<int>(std::lround(static_cast<double>(i + 1) * column));
        const int centre = (x0 + x1) / 2;
        // The highlight is filled first, inside the frame, so the bar and its texts are drawn over
        // it.
        if (static_cast<int>(i) == data_.highlighted)
            fill(dc, RECT{x0, area.top + 1, x1, area.bottom - 1}, kChartHighlight);
        const ChartBar& bar = bars[i];
        // Each label starts its own length below labelTop, so every label ends at labelTop.
        writeUp(labels[i], centre, labelTop + labelLengths[i], rgb(0, 0, 0));
        if (!bar.value) {
            // A bar without a value is replaced by its caption in grey, just above the zero line.
            writeUp(captions[i], centre, zeroY - pad / 2, rgb(128, 128, 128));
            continue;
        }
        const int end = zeroY - static_cast<int>(std::lround(*bar.value * scale));
        const int gap = std::max(1, (x1 - x0) / 5);
        // min and max keep top above bottom for a bar below the zero line as well.
        RECT body{x0 + gap, std::min(end, zeroY), x1 - gap, std::max(end, zeroY)};
        // A bar too small to see still shows which way the day went.
        if (body.top == body.bottom && *bar.value != 0) {
            if (*bar.value > 0)
                --body.top;
            else
                ++body.bottom;
        }
        fill(dc, body, *bar.value < 0 ? kChartLoss : kChartGain);
        if (*bar.value < 0)
            writeUp(captions[i], centre, body.bottom + pad / 2 + captionLengths[i], rgb(0, 0, 0));
        else
            writeUp(captions[i], centre, body.top - pad / 2, rgb(0, 0, 0));
    }

    // The zero line is drawn last, over the bars.
    UniquePen axis(CreatePen(PS_SOLID, 1, rgb(64, 64, 64)));
    if (axis) {
        SelectedObject pen(dc, axis.get());
        MoveToEx(dc, left, zeroY, nullptr);
        LineTo(dc, right, zeroY);
    }
}

}  // namespace bk
