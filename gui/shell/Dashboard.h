#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>

class DataModule;
class LiveChart;
struct ChartReads;
class QComboBox;
class QLabel;

// The lower half of the main window: the PELKAT pie on the left and one of six charts
// on the right (members per sector, or a month's offerings per day for one kind of
// service). Every chart shown re-reads its figures once a second with a statement of its own,
// read off the window's thread on a connection of the dashboard's own.
class Dashboard : public QWidget
{
    Q_OBJECT
public:
    explicit Dashboard(QWidget *parent = nullptr);
    ~Dashboard() override;

    // At each showing of the main window: the pie and the sector chart on, the
    // collection charts off, the view back to "Jumlah Jemaat SekPel".
    void start();
    // At logout: no chart reads while nobody is logged in.
    void stop();
    bool isRunning() const;   // any chart
    void setChurchName(const QString &name);

    // For tests: the chart on view (0 pie, 1..6 right-hand) and its last points.
    QList<QPair<QString, double>> points(int chart) const;
    bool isChartVisible(int chart) const;
    bool saysNoData(int chart) const;   // read, nothing to show: "Belum ada data"
    void refreshNow();   // every running chart, once, waiting for the reads
    // Runs `work` on the connection the charts read on, and waits (benchmarks).
    void onReadConnection(const std::function<void(DataModule &)> &work);
    QString monthLabel() const;

    static const QStringList &viewNames();
    static QString monthName(int month);

signals:
    void refreshed(const QTime &time);   // the header's "last refresh" label

private:
    void choose(int view);

    std::unique_ptr<ChartReads> m_reads;   // before the charts, which use it
    QList<LiveChart *> m_charts;   // 0: pie; 1..6: the views in list order
    QComboBox *m_view;
    QLabel *m_monthLabel;
    QLabel *m_church;
};
