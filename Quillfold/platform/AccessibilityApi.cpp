/*
 * Builds tagged accessibility values and unpacks lists of elements from readings. Each
 * single-value factory sets the type and the one member that goes with it; the rest keep their
 * defaults, so the defaulted comparison depends on type and content alone. elementListOf()
 * reverses what elements() builds.
 */
#include "platform/AccessibilityApi.h"

namespace kestrelay {

AccessibilityValue AccessibilityValue::text(const QString &text)
{
    AccessibilityValue v;
    v.m_type = Type::text;
    v.m_text = text;
    return v;
}

AccessibilityValue AccessibilityValue::attributedText(const QString &plainText)
{
    AccessibilityValue v;
    v.m_type = Type::attributedText;
    // Shares m_text with plain text, so textValue() serves both, yet the differing type keeps them
    // unequal.
    v.m_text = plainText;
    return v;
}

AccessibilityValue AccessibilityValue::boolean(bool flag)
{
    AccessibilityValue v;
    v.m_type = Type::boolean;
    v.m_boolean = flag;
    return v;
}

AccessibilityValue AccessibilityValue::number(double number)
{
    AccessibilityValue v;
    v.m_type = Type::number;
    v.m_number = number;
    return v;
}

AccessibilityValue AccessibilityValue::point(QPointF point)
{
    AccessibilityValue v;
    v.m_type = Type::point;
    v.m_point = point;
    return v;
}

AccessibilityValue AccessibilityValue::size(QSizeF size)
{
    AccessibilityValue v;
    v.m_type = Type::size;
    v.m_size = size;
    return v;
}

AccessibilityValue AccessibilityValue::element(const AccessibilityElement &element)
{
    AccessibilityValue v;
    v.m_type = Type::element;
    v.m_element = element;
    return v;
}

AccessibilityValue AccessibilityValue::list(std::vector<AccessibilityValue> items)
{
    AccessibilityValue v;
    v.m_type = Type::list;
    v.m_items = std::move(items);
    return v;
}

AccessibilityValue AccessibilityValue::elements(const QList<AccessibilityElement> &elements)
{
    std::vector<AccessibilityValue> items;
    items.reserve(elements.size());
    for (const AccessibilityElement &e : elements)
        items.push_back(element(e));
    return list(std::move(items));
}

std::optional<QList<AccessibilityElement>> elementListOf(const AccessibilityReading &reading)
{
    // The type has to be checked: listValue() of a text is empty too and would pass for an empty
    // list of elements.
    if (!reading.isOk() || reading.value.type() != AccessibilityValue::Type::list)
        return std::nullopt;
    QList<AccessibilityElement> elements;
    for (const AccessibilityValue &item : reading.value.listValue()) {
        // One other item rejects the whole list: two elements and a text give nullopt, not two
        // elements.
        if (item.type() != AccessibilityValue::Type::element)
            return std::nullopt;
        elements.append(item.elementValue());
    }
    return elements;
}

} // namespace kestrelay
