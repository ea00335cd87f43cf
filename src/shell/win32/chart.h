// The bar chart of the map's Chart kind: a child window of the face's own class that paints
// what the program last gave it (ChartData) with GDI. Bars stand on a zero line, gains up in
// one colour and losses down in another, each labelled under the chart with its label and at
// its end with its caption, both written upward in the map's font so that a narrow bar can
// carry them; the highlighted bar stands on a band of its own colour. It paints into a bitmap
// first, so a repaint never flickers.
#pragma once

#include <windows.h>

#include "shell/win32/controls.h"
#include "shell/win32/layout.h"
#include "shell/win32/unique_handle.h"

namespace bk {

constexpr Colour kChartGain = rgb(208, 32, 32);  // red: a gain, as Chinese charts draw it
constexpr Colour kChartLoss = rgb(0, 144, 64);   // green: a loss
constexpr Colour kChartHighlight = rgb(255, 236, 160);
constexpr Colour kChartBackground = rgb(255, 255, 255);

class Chart final : public Control {
  public:
    Chart(const ControlArgs& args, const Layout& layout) : Control(args), layout_(layout) {}
    ~Chart() override;

    bool create() override;
    // A chart has bars, not a text of its own.
    Text text() const override { return Text(); }
    void setText(const Text&) override {}

    const ChartData& data() const { return data_; }
    // What the chart shows from now on; it repaints.
    void setData(const ChartData& data);

  private:
    static LRESULT CALLBACK procedure(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
    // The font of the map's row (WM_SETFONT); the chart writes with it turned upward.
    void useFont(HFONT font);
    void onPaint(HWND h);
    void paint(HDC dc, const RECT& area) const;

    const Layout& layout_;
    ChartData data_;
    HFONT font_ = nullptr;  // the face's; measures the texts, as long as the turned ones
    UniqueFont rotated_;    // written upward
};

}  // namespace bk
