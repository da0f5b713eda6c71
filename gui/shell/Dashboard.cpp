/*
 * Draws a dashboard of seven live charts: a pie on the left and six right-hand charts, of which
 * `choose` keeps just one running and visible. All seven share one `ChartReads`, which owns the
 * background reader and the rest state that follows failed or slow reads. Each running chart's
 * one-second timer calls `refresh`, which rebuilds the chart's statement and hands it to the
 * reader. When the reader calls back, the chart reports the outcome to `ChartReads`, then redraws
 * only from the newest successful read. The `Dashboard` constructor builds the charts, wires the
 * `refreshed` signal and the month label, and lays everything out; `start` and `stop` switch the
 * timers.
 */
#include "gui/shell/Dashboard.h"

#include "core/BackgroundReader.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/registry/MemberCounts.h"
#include "gui/BarChart.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

// The charts' reads: in a thread and on a connection of their own, so that a server that
// does not answer never holds the window; after a read that failed or was slow the charts
// rest, longer each time in a row (5 s, 10 s ... a minute), and keep their last figures.
struct ChartReads
{
    static constexpr int kTimeoutS = 5;
    // A read that succeeds but takes this many milliseconds or more counts as trouble, just like a
    // failure.
    static constexpr qint64 kSlowMs = 1000;
    static constexpr qint64 kFirstRestMs = 5000;
    // Rests run 5000, 10000, 20000, 40000, then 60000, because doubling 40000 gives 80000, which
    // is capped here; every later trouble in a row rests 60000 again.
    static constexpr qint64 kLongestRestMs = 60000;

    BackgroundReader reader{QStringLiteral("Dashboard"), kTimeoutS};
    // An invalid timer means no rest has been started since the last good read; it is restarted at
    // the start of each new rest.
    QElapsedTimer restingSince;
    // Zero only after a good read, so it also remembers a run of troubles: once a rest has
    // elapsed, it keeps its value and the next trouble doubles it.
    qint64 restMs = 0;

    // Becomes false as soon as the rest has elapsed, without any call to `report`.
    bool resting() const { return restingSince.isValid() && restingSince.elapsed() < restMs; }
    // Called from every chart's completion callback, with the outcome of any read, good or bad.
    void report(const BackgroundReader::Outcome &outcome)
    {
        if (outcome.ok() && outcome.ms < kSlowMs) {
            restMs = 0;
            restingSince.invalidate();
            return;
        }
        // Reads started before the rest began can still come back during it; they must not
        // lengthen the rest or restart its clock.
        if (resting())
            return;   // another chart's read of the same trouble
        // Example: after rests of 5000 and 10000 ms, a third trouble in a row sets 20000; a good
        // read in between would have reset it to 5000.
        restMs = restMs == 0 ? kFirstRestMs : qMin(restMs * 2, kLongestRestMs);
        restingSince.start();
    }
};

// One chart with its own timer and statement. A tick hands its statement to the reader
// and returns; it is skipped while the chart's last read is under way or the charts rest.
class LiveChart : public QChartView
{
public:
    enum class Kind { Pie, Bars };

    // All that differs between charts: the pie and the six right-hand charts are built from these
    // fields alone.
    struct Definition
    {
        Kind kind;
        QString title;
        QString seriesName;
        std::function<void(Query &)> prepare;   // puts the chart's statement on the query
        // Column names looked up in the result by name, so the statement's aliases must match
        // them.
        QString labelColumn;
        QString valueColumn;
        QString axisTitle;
    };

    // `reads` is held by reference and must outlive the chart; `Dashboard` keeps it in `m_reads`,
    // which is declared before the charts.
    LiveChart(Definition d, ChartReads &reads) : m_def(std::move(d)), m_reads(reads), m_query(DM())
    {
        setRenderHint(QPainter::Antialiasing);
        // The one chart object for the view's lifetime; `draw` clears and refills it rather than
        // replacing it.
        auto *c = new QChart;
        c->setTitle(m_def.title);
        c->setAnimationOptions(QChart::NoAnimation);
        // Amounts in rupiah read as whole numbers with thousands separators ("6.700.000"),
        // on the bars and on the value axis alike.
        c->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        c->setLocalizeNumbers(true);
        setChart(c);
        // Read, and nothing to show: say so rather than leave a blank panel.
        m_empty = new QLabel(QStringLiteral("Belum ada data"), this);
        m_empty->setObjectName(QStringLiteral("NoData"));
        m_empty->setAlignment(Qt::AlignCenter);
        // Clicks pass through the overlay to the chart underneath.
        m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = m_empty->font();
        font.setPointSize(font.pointSize() + 2);
        m_empty->setFont(font);
        m_empty->setStyleSheet(QStringLiteral("color: gray; background: transparent"));
        m_empty->hide();
        // Ticks once a second, but only after `setRunning(true)` starts the timer.
        m_timer.setInterval(1000);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { refresh(); });
    }

    void setRunning(bool on)
    {
        if (on)
            m_timer.start();
        else
            m_timer.stop();
    }
    bool isRunning() const { return m_timer.isActive(); }
    const QList<QPair<QString, double>> &points() const { return m_points; }
    // False before the first successful read, because the label starts hidden.
    bool saysNoData() const { return !m_empty->isHidden(); }
    std::function<void()> onTick;        // before the statement
    std::function<void()> onRefreshed;   // after a successful one

    // A tick: never waits for the server.
    void refresh()
    {
        if (onTick)
            onTick();
        // At most one read per chart is in flight; without this, a read slower than the one-second
        // interval would let reads stack up.
        if (m_waiting || m_reads.resting())
            return;
        // The statement is rebuilt on every tick, so statements that depend on the date follow the
        // workstation's today.
        m_def.prepare(m_query);
        m_waiting = true;
        // Each read gets a larger serial than the last; `show` uses it to drop an answer that
        // arrives after a newer one was drawn.
        const int serial = ++m_serial;
        m_reads.reader.read(DM().settings(), m_query, this, [this, serial](const BackgroundReader::Outcome &outcome) {
            // Cleared before anything else, so the next tick may start a read even if showing this
            // one returns early.
            m_waiting = false;
            m_reads.report(outcome);
            show(outcome, serial);
        });
    }

    // Reads and draws at once, waiting for the server (tests, benchmarks).
    void refreshNow()
    {
        if (onTick)
            onTick();
        m_def.prepare(m_query);
        const int serial = ++m_serial;
        show(m_reads.reader.readNow(DM().settings(), m_query), serial);
    }

private:
    void show(const BackgroundReader::Outcome &outcome, int serial)
    {
        // A failure leaves the points, the drawing and the overlay as they were, and `onRefreshed`
        // is not called.
        if (!outcome.ok() || serial < m_shown)
            return;   // the last figures stay; an older read never replaces a newer one
        m_shown = serial;
        const QueryResult &rows = outcome.rows;
        const int label = rows.columnIndex(m_def.labelColumn);
        const int value = rows.columnIndex(m_def.valueColumn);
        QList<QPair<QString, double>> points;
        // Every row becomes one point, labelled by `labelColumn` and valued by `valueColumn`, in
        // the order the rows arrive.
        for (int row = 0; row < rows.rowCount(); ++row)
            points.append({rows.cell(row, label).toString(), rows.cell(row, value).toDouble()});
        // Redraws only when the figures change. The series check forces a first drawing even when
        // the first read is empty, since an empty list equals the initial `m_points`.
        if (points != m_points || chart()->series().isEmpty()) {
            m_points = points;
            draw();
        }
        // Rechecked on every successful read, so the overlay hides again once rows come back.
        m_empty->setVisible(m_points.isEmpty());
        if (onRefreshed)
            onRefreshed();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QChartView::resizeEvent(event);
        // Keeps the overlay covering the whole view after every resize.
        m_empty->setGeometry(rect());
    }

private:
    void draw()
    {
        QChart *c = chart();
        // Every draw starts from a chart with no series and no axes, so nothing from the previous
        // drawing stays behind.
        c->removeAllSeries();
        for (QAbstractAxis *axis : c->axes())
            c->removeAxis(axis);
        if (m_def.kind == Kind::Pie) {
            auto *pie = new QPieSeries;
            pie->setName(m_def.seriesName);
            double total = 0;
            for (const auto &[label, value] : std::as_const(m_points)) {
                QPieSlice *slice = pie->append(label, value);
                // The slice shows its amount as a whole number in Indonesian form; the legend
                // below shows the name and the share.
                slice->setLabel(QLocale(QLocale::Indonesian).toString(value, 'f', 0));
                slice->setLabelVisible(true);
                total += value;
            }
            c->addSeries(pie);
            const auto markers = c->legend()->markers(pie);
            // Markers follow the slice order, which is `m_points` order; the bound on both sizes
            // keeps `at` in range.
            for (int i = 0; i < markers.size() && i < m_points.size(); ++i) {
                // Example: values 30 and 10 give a total of 40, so the legend reads 75,0% and
                // 25,0%; a total of zero gives 0 for every slice.
                const double share = total > 0 ? 100.0 * m_points.at(i).second / total : 0;
                markers.at(i)->setLabel(QStringLiteral("%1 %2%").arg(m_points.at(i).first)
                                            .arg(QLocale(QLocale::Indonesian).toString(share, 'f', 1)));
            }
            c->legend()->setAlignment(Qt::AlignRight);
            return;
        }
        // a month without services: an empty chart
        BarChart::Series set{m_def.seriesName, {}};
        QStringList categories;
        for (const auto &[label, value] : std::as_const(m_points)) {
            set.values << value;
            categories << label;
        }
        // Axis and label colour comes from the palette's text colour, so the chart follows the
        // window's theme.
        BarChart::show(c, categories, {set}, m_def.axisTitle, palette().color(QPalette::WindowText));
    }

    Definition m_def;
    QLabel *m_empty;
    ChartReads &m_reads;
    // Reused for every read, which is why each `prepare` clears it first.
    Query m_query;   // holds the statement; the reader runs it
    bool m_waiting = false;
    int m_serial = 0;
    // Serial of the read last drawn; 0 until the first successful one.
    int m_shown = 0;
    QTimer m_timer;
    QList<QPair<QString, double>> m_points;
};

namespace {

// This month's offerings per day: "01/m/y" to "d/m/y" of the workstation's today.
std::function<void(Query &)> monthOfCollections(const QString &select)
{
    // Binds t1 to the 1st of the current month and t2 to its last day. For example, on the 17th of
    // a 30-day month, t2 is the 30th, so the later days simply have no rows yet.
    return [select](Query &q) {
        const QDate today = Clock::today();
        // The same query object is reused on every tick; without clearing, each tick would append
        // to the last tick's statement.
        q.clear();
        q.add(select);
        q.add(QStringLiteral("where tgl>=:t1 and tgl<=:t2"));
        q.add(QStringLiteral("group by dt"));
        q.bind(QStringLiteral("t1"), QDate(today.year(), today.month(), 1));
        q.bind(QStringLiteral("t2"), QDate(today.year(), today.month(), today.daysInMonth()));
    };
}

}

// The combo box index `i` selects `m_charts[i + 1]`, so this order must match the order of charts
// 1 to 6 in the constructor.
const QStringList &Dashboard::viewNames()
{
    static const QStringList names = {QStringLiteral("Ibadah Minggu"), QStringLiteral("Ibadah Sektor"),
                                      QStringLiteral("Ibadah Syukur"), QStringLiteral("Ibadah PelKat"),
                                      QStringLiteral("Ibadah Hari Raya Gerejawi"), QStringLiteral("Jumlah Jemaat SekPel")};
    return names;
}

QString Dashboard::monthName(int month)
{
    return Dates::monthName(month);
}

// `m_reads` is created in the initializer list so that it exists before the charts below take a
// reference to it.
Dashboard::Dashboard(QWidget *parent) : QWidget(parent), m_reads(std::make_unique<ChartReads>())
{
    setObjectName(QStringLiteral("Dashboard"));
    using K = LiveChart::Kind;
    const QString kolekte = QStringLiteral("Kolekte");
    // Ends with "from " so that appending a table name completes the statement.
    const QString fiveBags = QStringLiteral("sum(kantong_rutin+kantong_pembangunan+persepuluhan+syukur+sbu) as kolekte from ");
    // Index 0 is the pie and 1 to 6 follow `viewNames` order; `choose` and the callbacks below
    // rely on these positions.
    m_charts = {
        new LiveChart({K::Pie, QStringLiteral("Jumlah Jemaat Berdasarkan Pelayanan Kategorial"), QStringLiteral("Pelkat"),
                       MemberCounts::selectLivingPerGroup,
                       QStringLiteral("pelkat"), QStringLiteral("jml"), {}}, *m_reads),
        new LiveChart({K::Bars, QStringLiteral("Jumlah Persembahan Ibadah Minggu Bulanan"), kolekte,
                       monthOfCollections(QStringLiteral("select day(tgl) as dt,") + fiveBags + QStringLiteral("ibadah_minggu")),
                       QStringLiteral("dt"), QStringLiteral("kolekte"), {}}, *m_reads),
        new LiveChart({K::Bars, QStringLiteral("Jumlah Persembahan Ibadah Sektor Bulanan"), kolekte,
                       monthOfCollections(QStringLiteral("select day(tgl) as dt,sum(kolekte+syukur) as kolekte from ibadah_sektor")),
                       QStringLiteral("dt"), QStringLiteral("kolekte"), {}}, *m_reads),
        new LiveChart({K::Bars, QStringLiteral("Jumlah Persembahan Ibadah Syukur Bulanan"), kolekte,
                       monthOfCollections(QStringLiteral("select day(tgl) as dt,sum(kolekte+syukur) as kolekte from ibadah_syukur")),
                       QStringLiteral("dt"), QStringLiteral("kolekte"), {}}, *m_reads),
        new LiveChart({K::Bars, QStringLiteral("Jumlah Persembahan Ibadah PelKat Bulanan"), kolekte,
                       monthOfCollections(QStringLiteral("select day(tgl) as dt,sum(total_kolekte+total_syukur) as kolekte from ibadah_pelkat")),
                       QStringLiteral("dt"), QStringLiteral("kolekte"), {}}, *m_reads),
        new LiveChart({K::Bars, QStringLiteral("Jumlah Persembahan Ibadah Hari Raya Gerejawi Bulanan"), kolekte,
                       monthOfCollections(QStringLiteral("select day(tgl) as dt,") + fiveBags + QStringLiteral("ibadah_hariraya_gerejawi")),
                       QStringLiteral("dt"), QStringLiteral("kolekte"), {}}, *m_reads),
        new LiveChart({K::Bars, QStringLiteral("Jumlah Jemaat Berdasarkan Sektor Pelayanan"), QStringLiteral("Sektor"),
                       MemberCounts::selectLivingPerSector,
                       QStringLiteral("sekpel"), QStringLiteral("jml"), QStringLiteral("Sektor Pelayanan")}, *m_reads),
    };
    for (int i = 0; i < m_charts.size(); ++i)
        m_charts[i]->setObjectName(QStringLiteral("Chart%1").arg(i));

    // Only the pie and the sector chart report a refresh time; the collection charts do not emit
    // `refreshed`.
    m_charts[0]->onRefreshed = [this] { emit refreshed(Clock::now().time()); };
    m_charts[6]->onRefreshed = [this] { emit refreshed(Clock::now().time()); };
    // The month shows even when the month's figures cannot be read.
    for (int i = 1; i <= 5; ++i)
        m_charts[i]->onTick = [this] {
            // Recomputed on every tick of a collection chart, so the label follows the month even
            // across midnight at a month's end.
            const QDate today = Clock::today();
            m_monthLabel->setText(QStringLiteral("*Bulan : %1 %2").arg(monthName(today.month())).arg(today.year()));
        };

    m_view = new QComboBox;
    m_view->setObjectName(QStringLiteral("ViewChart"));
    m_view->addItems(viewNames());
    // This text stays until the first tick of a collection chart replaces it with the month.
    m_monthLabel = new QLabel(QStringLiteral("*Status : Hidup"));
    m_monthLabel->setObjectName(QStringLiteral("MonthLabel"));
    m_church = new QLabel;
    m_church->setObjectName(QStringLiteral("ChurchName"));
    QFont bold = m_church->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_church->setFont(bold);

    auto *left = new QVBoxLayout;
    left->addWidget(m_church);
    left->addWidget(m_charts[0], 1);
    left->addWidget(new QLabel(QStringLiteral("*Status : Hidup")));
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(QStringLiteral("View Chart :")));
    chooser->addWidget(m_view);
    chooser->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(chooser);
    // All six charts sit in the right-hand column; `choose` decides which one is visible.
    for (int i = 1; i < m_charts.size(); ++i)
        right->addWidget(m_charts[i], 1);
    right->addWidget(m_monthLabel);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // Only the user's choice switches the view; start() sets it without this reaction.
    connect(m_view, &QComboBox::activated, this, &Dashboard::choose);
}

Dashboard::~Dashboard() = default;

// Assumes the constructor has filled all seven charts.
void Dashboard::start()
{
    m_charts[0]->setRunning(true);
    // The last view is the sector chart (index 6); this runs and shows it and stops and hides
    // charts 1 to 5. The pie is not touched by `choose`.
    choose(viewNames().size() - 1);
    // `setCurrentIndex` does not emit `activated`, so this only syncs the combo box and does not
    // call `choose` a second time.
    m_view->setCurrentIndex(viewNames().size() - 1);
}

void Dashboard::stop()
{
    for (LiveChart *chart : std::as_const(m_charts))
        chart->setRunning(false);
}

bool Dashboard::isRunning() const
{
    // True if even one chart's timer is active.
    return std::any_of(m_charts.cbegin(), m_charts.cend(), [](const LiveChart *c) { return c->isRunning(); });
}

bool Dashboard::saysNoData(int chart) const
{
    // `QList::value` gives a null pointer for an out-of-range index, so a bad index returns false
    // instead of failing.
    return m_charts.value(chart) && m_charts.value(chart)->saysNoData();
}

void Dashboard::choose(int view)
{
    for (int i = 1; i < m_charts.size(); ++i) {
        // View `v` maps to chart `v + 1`; for example, view 0 runs chart 1 and view 5 runs chart
        // 6.
        const bool on = i == view + 1;
        m_charts[i]->setRunning(on);
        m_charts[i]->setVisible(on);
    }
}

void Dashboard::setChurchName(const QString &name)
{
    m_church->setText(name);
}

QList<QPair<QString, double>> Dashboard::points(int chart) const
{
    // An out-of-range index gives an empty list.
    return m_charts.value(chart) ? m_charts.value(chart)->points() : QList<QPair<QString, double>>();
}

bool Dashboard::isChartVisible(int chart) const
{
    return m_charts.value(chart) && m_charts.value(chart)->isRunning() && !m_charts.value(chart)->isHidden();
}

void Dashboard::refreshNow()
{
    // Charts that are stopped are not read, so only what the user could see is refreshed.
    for (LiveChart *chart : std::as_const(m_charts))
        if (chart->isRunning())
            chart->refreshNow();
}

void Dashboard::onReadConnection(const std::function<void(DataModule &)> &work)
{
    // Uses the reader's own connection, the same one the charts read on, and blocks until `work`
    // returns.
    m_reads->reader.runNow(DM().settings(), work);
}

QString Dashboard::monthLabel() const
{
    return m_monthLabel->text();
}
