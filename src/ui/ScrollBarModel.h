#pragma once

// The behaviour of a standard window scroll bar, which the map window relies on: a minimum, a
// maximum, a page and a position, all 32-bit. The bar keeps the position between the minimum and
// the maximum minus the page plus 1 (the maximum itself while the page is 0), and it is hidden,
// with its position at the minimum, when its page exceeds its range or the range is empty.
class CScrollBarModel
{
public:
    void SetRange(int minimum, int maximum);
    void SetPage(int page);
    void SetPos(int position);

    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetPage() const { return m_page; }
    int GetPos() const { return m_pos; }
    // The largest position the bar holds.
    int GetMaxPos() const;
    bool IsVisible() const;

private:
    void Clamp();

    int m_min = 0;
    int m_max = 0;
    int m_page = 0;
    int m_pos = 0;
};
