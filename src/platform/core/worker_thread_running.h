#pragma once
// Which worker's job is running on this thread (WorkerThread's own files only).
namespace platform {

class WorkerThread;

// Null on every thread but a worker's, and in a page outside its jobs. Compared, never
// followed, so asking a worker that another thread is stopping is safe.
extern thread_local const WorkerThread* runningWorker;

}  // namespace platform
