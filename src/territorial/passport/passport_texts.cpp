#include "territorial/passport/passport_texts.h"

namespace territorial {

namespace {

struct TextSection {
    const char16_t* code;
    const char16_t* title;
    const char16_t* byDefault;
};

// Titles and texts as the office has them, blanks included.
constexpr TextSection sections[] = {
    {u"4",
     u"4. Оценка эффективности мероприятий по обеспечению радиационной безопасности и выполнению норм, правил и "
     u"гигиенических нормативов в области радиационной безопасности",
     u"Специальных мероприятий по обеспечению радиационной безопасности в отчетном году не проводилось."},
    {u"6",
     u"6. Наличие планов мероприятий по ликвидации радиационных   аварий, происшествий и их последствий, наличие "
     u"средств и сил",
     u"Планы мероприятий по ликвидации радиационных происшествий и аварий в отчетном году не составлялись (нет "
     u"необходимости )."},
    {u"7",
     u"7. Параметры, по которым превышены радиационные показатели для нормальной эксплуатации по оценке "
     u"администрации организации (предприятия) за отчетный год",
     u"В отчетном году превышений радиационных показателей для нормальной эксплуатации не зарегистрировано."},
    {u"8",
     u"8. Заключение Управления Санвелара, оценка индивидуального и коллективного рисков возникновения "
     u"стохастических эффектов",
     u""},
};

const TextSection* find(QStringView section)
{
    for (const TextSection& s : sections) {
        if (section == QStringView(s.code))
            return &s;
    }
    return nullptr;
}

} // namespace

QString textSectionField(QStringView section)
{
    return find(section) ? QStringLiteral("p_") + section.toString() : QString();
}

QString textSectionTitle(QStringView section)
{
    const TextSection* s = find(section);
    return s ? QString::fromUtf16(s->title) : QString();
}

QString textSectionDefault(QStringView section)
{
    const TextSection* s = find(section);
    return s ? QString::fromUtf16(s->byDefault) : QString();
}

bool isBlankText(QStringView text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

} // namespace territorial
