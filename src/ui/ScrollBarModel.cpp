/*
 * Each setter stores its value and then clamps, so the position is within bounds after every call,
 * whatever order the setters run in.
 */
#include "ScrollBarModel.h"

#include <algorithm>

void CScrollBarModel::SetRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = std::max(minimum, maximum);
    Clamp();
}

void CScrollBarModel::SetPage(int page)
{
    m_page = std::max(0, page);
    Clamp();
}

void CScrollBarModel::SetPos(int position)
{
    m_pos = position;
    Clamp();
}

int CScrollBarModel::GetMaxPos() const
{
    if (!IsVisible()) {
        return m_min;
    }
    const long long top = m_page == 0 ? m_max : static_cast<long long>(m_max) - m_page + 1;
    return static_cast<int>(std::max<long long>(top, m_min));
}

bool CScrollBarModel::IsVisible() const
{
    // A page equal to the range still shows the bar: from 0 to 99, page 99 shows it and page 100
    // hides it.
    return m_max > m_min && static_cast<long long>(m_page) <= static_cast<long long>(m_max) - m_min;
}

void CScrollBarModel::Clamp()
{
    m_pos = std::clamp(m_pos, m_min, GetMaxPos());
}
