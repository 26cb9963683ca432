// GLib names a struct member "signals"; its headers come before any of Qt's.
#include <fprint.h>

#include "platform/fingerprint/LibfprintReader.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QUuid>
#include <cstring>

namespace fingerprint {

// The tag stands in front of the serialized print: enrolledPrint() prepends it, canImport() looks
// for it and startMatching() cuts it off before deserializing. Templates already stored begin with
// these bytes, so with another tag they would no longer be importable.
const QByteArray LibfprintReader::Kind = QByteArrayLiteral("LIBFPRINT-PRINT:");

namespace {

// What a libfprint call was made for: its reader, the device it ran on and the operation it
// belongs to. Events of an operation that was stopped or replaced since are dropped.
struct Call
{
    // Becomes null when the reader is destroyed, so a late callback can tell without touching the
    // reader.
    QPointer<LibfprintReader> reader;
    FpDevice *device;
    quint64 generation;
};

// Copies the print's grey image, or returns a null picture when the print, its image or its data
// is missing or shorter than width times height. The picture owns its pixels, so it may outlive
// the print.
QImage pictureOf(FpPrint *print)
{
    FpImage *image = print ? fp_print_get_image(print) : nullptr;
    if (!image)
        return {};
    const int width = int(fp_image_get_width(image));
    const int height = int(fp_image_get_height(image));
    gsize length = 0;
    const guchar *data = fp_image_get_data(image, &length);
    if (!data || width <= 0 || height <= 0 || length < gsize(width) * gsize(height))
        return {};
    QImage picture(width, height, QImage::Format_Grayscale8);
    // Rows are copied one by one because QImage pads each scan line to a multiple of four bytes
    // while the source rows are packed: at width 250, source rows start 250 bytes apart and the
    // picture's 252.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), data + gsize(y) * gsize(width), size_t(width));
    return picture;
}

// A retried sample's reason as the quality code the enrolment window shows.
int qualityOf(const GError *error)
{
    switch (error->code) {
    case FP_DEVICE_RETRY_CENTER_FINGER: return NoCentralRegion;
    case FP_DEVICE_RETRY_GENERAL: return NotEnoughFeatures;
    default: return NoQualityInfo;   // too short, remove the finger
    }
}

QString describe(const GError *error)
{
    return error ? QString::fromUtf8(error->message) : QStringLiteral("The fingerprint reader failed.");
}

} // namespace

// One call at a time runs on the device. The public methods only record what is wanted and call
// launch(); each completion callback goes through finish(), which frees the device, and then calls
// launch() again. An operation requested while an older call is still winding down therefore
// starts when that call ends.
struct LibfprintReader::Impl
{
    enum class Operation { None, Matching, Enrolling };

    LibfprintReader *q;
    FpContext *context = nullptr;
    FpDevice *device = nullptr;
    bool open = false;
    bool busy = false;                 // a call on the device has not finished yet
    quint64 busyWith = 0;              // the generation of the operation that call belongs to
    Operation wanted = Operation::None;
    // Raised whenever an operation is stopped, fails, finishes enrolling or loses its device.
    // Calls carry the value they were started with, so a callback from generation 4 is ignored
    // once this reads 5.
    quint64 generation = 0;
    GCancellable *cancellable = nullptr;
    GPtrArray *prints = nullptr;       // the templates being matched against, imported
    // Index of the template at which importing stopped, or -1 when the whole list was imported.
    int importFailed = -1;

    explicit Impl(LibfprintReader *reader) : q(reader) {}

    // The caller hands the result to libfprint as callback data; finish() takes it back and
    // deletes it.
    Call *call() { return new Call{q, device, generation}; }
    bool current(const Call *c) const { return c->reader && c->device == device && c->generation == generation; }

    void takeDevice(FpDevice *d)
    {
        // The device is only borrowed from the context, so a reference of its own is taken here;
        // lose() or the destructor gives it back.
        device = FP_DEVICE(g_object_ref(d));
        open = fp_device_is_open(d);
        busy = false;
        g_signal_connect(device, "removed", G_CALLBACK(+[](FpDevice *d, gpointer self) {
                             static_cast<Impl *>(self)->lose(d);
                         }),
                         this);
    }

    // The reader was unplugged: whatever ran on it is over.
    void lose(FpDevice *d)
    {
        // An unplugging can be announced both by the device and by the context. The second call
        // finds no device, or another one, and returns, so disconnected() is emitted once.
        if (d != device)
            return;
        g_signal_handlers_disconnect_by_data(device, this);
        if (open)
            fp_device_close(device, nullptr, nullptr, nullptr);
        g_object_unref(device);
        device = nullptr;
        open = busy = false;
        wanted = Operation::None;
        // Callbacks still due from the lost device now count as stale. All state is reset before
        // the signal, so a receiver already sees present() as false.
        ++generation;
        Q_EMIT q->disconnected();
    }

    void newCancellable()
    {
        if (cancellable)
            g_object_unref(cancellable);
        // A cancelled GCancellable stays cancelled, so each operation needs a fresh one; with the
        // old one its call would be cancelled at once.
        cancellable = g_cancellable_new();
    }

    void clearPrints()
    {
        if (prints)
            g_ptr_array_unref(prints);
        prints = nullptr;
        importFailed = -1;
    }

    // Starts what is wanted once the device is free (open, and no earlier call still finishing).
    void launch()
    {
        if (!device || busy || wanted == Operation::None)
            return;
        busy = true;
        // Opening counts as a call of its own: opened() comes back here with the device open, and
        // the second pass starts the operation itself.
        if (!open) {
            fp_device_open(device, cancellable, &Impl::opened, call());
            return;
        }
        // One Call for the reports and the end; the end, which always comes last, frees it.
        Call *c = call();
        // Set only for matching and enrolling, not for opening, so awaitingFinger() can tell a
        // call of the present operation from an older one that is still ending.
        busyWith = generation;
        if (wanted == Operation::Matching)
            fp_device_identify(device, prints, cancellable, &Impl::matchReport, c, nullptr, &Impl::identified, c);
        else
            fp_device_enroll(device, fp_print_new(device), cancellable, &Impl::progress, c, nullptr,
                             &Impl::enrolledPrint, c);
    }

    // The end of a call on the device: the device is free for what is wanted next.
    static Impl *finish(Call *c)
    {
        // The Call is freed on return even if the reader is gone, so callers must work out what
        // they need from it beforehand.
        std::unique_ptr<Call> owned(c);
        if (!c->reader)
            return nullptr;
        Impl *d = c->reader->d.get();
        // A call that ends on a device unplugged meanwhile must not mark its successor as free.
        if (c->device == d->device)
            d->busy = false;
        return d;
    }

    void fail(GError *error)
    {
        // The operation is ended before the signal, so a receiver may start a new one from its
        // handler.
        wanted = Operation::None;
        ++generation;
        Q_EMIT q->failed(describe(error));
    }

    static void opened(GObject *source, GAsyncResult *result, gpointer data)
    {
        auto *c = static_cast<Call *>(data);
        GError *error = nullptr;
        const bool ok = fp_device_open_finish(FP_DEVICE(source), result, &error);
        // Only the device is compared, not the generation: an open device serves whichever
        // operation is wanted now, even if the one that asked for it was stopped.
        const bool isCurrent = c->reader && c->device == c->reader->d->device;
        Impl *d = finish(c);
        if (d && isCurrent) {
            d->open = ok;
            // A cancelled opening is not a failure. If another operation was requested meanwhile,
            // launch() opens the device again with the new cancellable.
            if (!ok && !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
                d->fail(error);
            d->launch();
        }
        g_clear_error(&error);
    }

    // Called by libfprint for a finger during identification, before identified(). It shares the
    // Call with that end and must not free it.
    static void matchReport(FpDevice *, FpPrint *match, FpPrint *print, gpointer data, GError *error)
    {
        auto *c = static_cast<Call *>(data);
        if (!c->reader || !c->reader->d->current(c))
            return;
        Impl *d = c->reader->d.get();
        Match m;
        m.picture = pictureOf(print);
        if (error) {
            m.outcome = Match::Outcome::ConversionFailed;
        } else if (match) {
            m.outcome = Match::Outcome::Matched;
            // The match is one of the prints handed to fp_device_identify, so comparing pointers
            // gives its index, which equals the index in the caller's template list.
            for (guint i = 0; i < d->prints->len; ++i)
                if (g_ptr_array_index(d->prints, i) == match)
                    m.templateIndex = int(i);
        } else if (d->importFailed >= 0) {
            // Reported only when nothing matched: if the third template could not be imported, the
            // first two were compared and the index is 2.
            m.outcome = Match::Outcome::ImportFailed;
            m.templateIndex = d->importFailed;
        }
        Q_EMIT d->q->matched(m);
    }

    static void identified(GObject *source, GAsyncResult *result, gpointer data)
    {
        auto *c = static_cast<Call *>(data);
        GError *error = nullptr;
        FpPrint *match = nullptr;
        FpPrint *print = nullptr;
        fp_device_identify_finish(FP_DEVICE(source), result, &match, &print, &error);
        g_clear_object(&match);
        g_clear_object(&print);
        // Must be read before finish(), which frees the Call.
        const bool isCurrent = c->reader && c->reader->d->current(c);
        Impl *d = finish(c);
        // A poor sample was reported already; matching goes on with the next finger.
        if (d && isCurrent && error && error->domain != FP_DEVICE_RETRY
            && !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)
            && !g_error_matches(error, FP_DEVICE_ERROR, FP_DEVICE_ERROR_REMOVED))
            d->fail(error);
        // One identification handles one finger. As wanted is still Matching after a match, a
        // mismatch or a poor sample, this starts the next one; after fail() or stop() it does
        // nothing.
        if (d)
            d->launch();
        g_clear_error(&error);
    }

    static void progress(FpDevice *, gint, FpPrint *print, gpointer data, GError *error)
    {
        auto *c = static_cast<Call *>(data);
        if (!c->reader || !c->reader->d->current(c))
            return;
        // This copy does not depend on the Call. If a receiver destroys the reader, it turns null
        // and the check below stops before touching c.
        QPointer<LibfprintReader> reader = c->reader;
        Q_EMIT reader->sampleReady(pictureOf(print));
        // A receiver of the picture may have stopped the enrolment.
        if (reader && reader->d->current(c))
            Q_EMIT reader->sampleQuality(error ? qualityOf(error) : Good);
    }

    static void enrolledPrint(GObject *source, GAsyncResult *result, gpointer data)
    {
        auto *c = static_cast<Call *>(data);
        GError *error = nullptr;
        FpPrint *print = fp_device_enroll_finish(FP_DEVICE(source), result, &error);
        const bool isCurrent = c->reader && c->reader->d->current(c);
        Impl *d = finish(c);
        if (d && isCurrent) {
            guchar *bytes = nullptr;
            gsize length = 0;
            if (print && fp_print_serialize(print, &bytes, &length, &error)) {
                // The operation is closed before enrolled() is emitted, so its receiver may start
                // another at once. The launch() further down then finds the device busy and
                // returns.
                d->wanted = Operation::None;
                ++d->generation;
                const QByteArray templateBytes = Kind + QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(length));
                g_free(bytes);
                Q_EMIT d->q->enrolled(templateBytes, QUuid::createUuid().toString(QUuid::WithoutBraces));
            } else if (!g_error_matches(error, FP_DEVICE_ERROR, FP_DEVICE_ERROR_REMOVED)) {
                d->fail(error);
            }
        }
        if (d)
            d->launch();
        g_clear_object(&print);
        g_clear_error(&error);
    }
};

LibfprintReader::LibfprintReader(QObject *parent)
    : Reader(parent), d(std::make_unique<Impl>(this))
{
    // Fetching the devices makes the context look for those already attached. The first is taken
    // without connected(), since nobody can be listening during construction; callers ask
    // present() instead.
    d->context = fp_context_new();
    GPtrArray *devices = fp_context_get_devices(d->context);
    if (devices && devices->len > 0)
        d->takeDevice(FP_DEVICE(g_ptr_array_index(devices, 0)));
    g_signal_connect(d->context, "device-added", G_CALLBACK(+[](FpContext *, FpDevice *device, gpointer self) {
                         Impl *d = static_cast<Impl *>(self);
                         // While one reader is held, further ones are ignored.
                         if (d->device)
                             return;
                         d->takeDevice(device);
                         Q_EMIT d->q->connected();
                     }),
                     d.get());
    g_signal_connect(d->context, "device-removed", G_CALLBACK(+[](FpContext *, FpDevice *device, gpointer self) {
                         static_cast<Impl *>(self)->lose(device);
                     }),
                     d.get());
}

// The device is left closed and idle: a call still under way is cancelled and waited for, so its
// end never reaches a reader that is gone.
LibfprintReader::~LibfprintReader()
{
    stop();
    g_signal_handlers_disconnect_by_data(d->context, d.get());
    if (d->device) {
        g_signal_handlers_disconnect_by_data(d->device, d.get());
        QElapsedTimer waited;
        waited.start();
        // The cancelled call ends through a callback, so the main context has to be run here for
        // busy to fall. The wait is limited to 3000 ms, with 2 ms pauses when nothing is pending.
        while (d->busy && waited.elapsed() < 3000)
            if (!g_main_context_iteration(nullptr, FALSE))
                QThread::msleep(2);
        // The device itself is asked, since an opening may have completed during the wait.
        if (fp_device_is_open(d->device))
            fp_device_close_sync(d->device, nullptr, nullptr);
        g_object_unref(d->device);
    }
    d->clearPrints();
    if (d->cancellable)
        g_object_unref(d->cancellable);
    g_object_unref(d->context);
}

bool LibfprintReader::present() const
{
    return d->device != nullptr;
}

int LibfprintReader::enrolmentSamples() const
{
    return d->device ? fp_device_get_nr_enroll_stages(d->device) : 0;
}

bool LibfprintReader::running() const
{
    // Tells what is wanted, not whether the device is busy: a stopped call still ending does not
    // count, an operation waiting for the device to open does.
    return d->wanted != Impl::Operation::None;
}

bool LibfprintReader::awaitingFinger() const
{
    // All conditions are needed: after a stop and a new start, busy may still belong to the
    // cancelled call, whose busyWith is then lower than generation.
    return d->device && d->open && d->busy && d->busyWith == d->generation && running()
           && (fp_device_get_finger_status(d->device) & FP_FINGER_STATUS_NEEDED);
}

void LibfprintReader::startMatching(const std::vector<QByteArray> &templates)
{
    stop();
    d->clearPrints();
    d->prints = g_ptr_array_new_with_free_func(g_object_unref);
    for (const QByteArray &bytes : templates) {
        FpPrint *print = nullptr;
        if (canImport(bytes)) {
            const QByteArray data = bytes.mid(Kind.size());
            print = fp_print_deserialize(reinterpret_cast<const guchar *>(data.constData()), gsize(data.size()), nullptr);
        }
        // A print can carry the right tag and still come from another model or driver. Without a
        // device this check is skipped.
        if (print && d->device && !fp_print_compatible(print, d->device))
            g_clear_object(&print);
        if (!print) {
            // The length so far is the index of the failing template: after two imports it is 2.
            // Later templates are not looked at.
            d->importFailed = int(d->prints->len);
            break;
        }
        g_ptr_array_add(d->prints, print);
    }
    d->newCancellable();
    d->wanted = Impl::Operation::Matching;
    d->launch();
}

void LibfprintReader::startEnrolment()
{
    stop();
    d->newCancellable();
    d->wanted = Impl::Operation::Enrolling;
    d->launch();
}

void LibfprintReader::stop()
{
    // Raising the generation silences the old callbacks immediately, whereas cancelling is only a
    // request. busy therefore stays set until the call has really ended.
    ++d->generation;
    d->wanted = Impl::Operation::None;
    if (d->cancellable)
        g_cancellable_cancel(d->cancellable);
}

} // namespace fingerprint
