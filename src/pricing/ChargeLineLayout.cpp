/*
 * Turns a window's plan and the department's settings into the column table that charge lines are
 * read through. A plan is edited first, with calls that replace an entry rather than add a second
 * one. The constructor then applies fields, plain columns, the film column and the doctor columns
 * in that order, a later step overwriting an earlier one.
 */
#include "pricing/ChargeLineLayout.h"

#include "core/State.h"

#include <algorithm>

namespace pricing {

LayoutSettings LayoutSettings::from(const core::DepartmentSetup &setup)
{
    return {setup.SetupFilm, setup.SetupFilmStockCard, setup.SetupItemReader, setup.SetupItemPF,
            setup.OptionEnableRadioPF};
}

void LayoutPlan::setColumn(int col, const ColumnPlan &column)
{
    for (auto &[at, existing] : columns) {
        if (at == col) {
            existing = column;
            return;
        }
    }
    columns.emplace_back(col, column);
}

void LayoutPlan::place(ChargeField field, int col)
{
    // Keeps one column per field. It also removes a doctor group that names the field, so a group
    // still wanted has to be added again after this call.
    drop(field);
    fields.emplace_back(field, col);
}

void LayoutPlan::drop(ChargeField field)
{
    std::erase_if(fields, [field](const auto &entry) { return entry.first == field; });
    // The constructor looks up a column for all three fields of a group, and NoColumn would make
    // at() throw; so the group goes as soon as one field does.
    std::erase_if(doctors, [field](const DoctorColumns &d) {
        return std::find(d.fields.begin(), d.fields.end(), field) != d.fields.end();
    });
}

void LayoutPlan::truncate(int newCols)
{
    cols = newCols;
    std::erase_if(columns, [newCols](const auto &entry) { return entry.first >= newCols; });
    // Collected first because drop erases from fields, which would invalidate the loop over it.
    // With newCols 30, a field in column 29 stays and one in column 30 goes.
    std::vector<ChargeField> beyond;
    for (const auto &[field, col] : fields) {
        if (col >= newCols)
            beyond.push_back(field);
    }
    for (const ChargeField field : beyond)
        drop(field);
}

namespace {

bool isOn(DoctorColumns::Switch setting, const LayoutSettings &settings)
{
    switch (setting) {
    case DoctorColumns::Switch::ItemReader: return settings.itemReader;
    case DoctorColumns::Switch::ItemPF: return settings.itemPF;
    case DoctorColumns::Switch::EnableRadioPF: return settings.enableRadioPF;
    }
    return false;
}

} // namespace

ChargeLineLayout::ChargeLineLayout(const LayoutPlan &plan, const LayoutSettings &settings)
    : m_columns(std::size_t(plan.cols))
{
    // Column 0 is a real column, so the zeros the array starts with would make absent fields look
    // present.
    m_fieldColumns.fill(NoColumn);
    for (const auto &[field, col] : plan.fields)
        m_fieldColumns[std::size_t(field)] = col;
    // Needs a plan of at least one column. An entry for column 0 in the plan replaces this width.
    m_columns[0].width = FixedColumnWidth;
    for (const auto &[col, column] : plan.columns)
        m_columns.at(std::size_t(col)) = column;

    if (has(ChargeField::FilmEntry)) {
        // The film button has a cell of its own only while films are entered by hand.
        const bool open = settings.film && !settings.filmStockCard;
        // Changes only header, width and lock; the lookup and key filter given by the plan stay.
        ColumnPlan &film = m_columns.at(std::size_t(column(ChargeField::FilmEntry)));
        film.header = plan.filmHeader;
        film.width = open ? 500 : 0;
        film.locked = !open;
    }
    for (const DoctorColumns &doctor : plan.doctors) {
        const bool on = isOn(doctor.setting, settings);
        for (std::size_t i = 0; i < doctor.fields.size(); ++i) {
            ColumnPlan column = doctor.shown[i];
            if (!on) {
                // Naming only the header leaves the defaults: width 0 and locked. The field keeps
                // its column, so has() stays true and its cell can still be read and written;
                // switchedOn() tells the difference.
                column = ColumnPlan{doctor.headersWhenHidden ? column.header : QString()};
                m_switchedOff[std::size_t(doctor.fields[i])] = true;
            }
            m_columns.at(std::size_t(this->column(doctor.fields[i]))) = column;
        }
    }
}

EntryFlags ChargeLineLayout::initialFlags() const
{
    EntryFlags flags;
    for (const ColumnPlan &column : m_columns) {
        flags.ColumnLocked.push_back(column.locked);
        flags.ColumnLookup.push_back(column.lookup);
        flags.ColumnKeyFilter.push_back(column.keyFilter);
    }
    return flags;
}

} // namespace pricing
