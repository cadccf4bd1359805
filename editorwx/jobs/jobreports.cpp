/*
 * Locked queue of job reports: Add wakes the consumer only when the queue turns non-empty, and
 * Take moves out a bounded batch.
 */
#include "jobs/jobreports.h"

#include <algorithm>

void JobReports::Add(JobReport report)
{
    bool was_empty;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        was_empty = queue_.empty();
        queue_.push_back(std::move(report));
    }
    // Called outside the lock, so the wake callback may itself call Take.
    if (was_empty && wake_)
        wake_();
}

size_t JobReports::Take(std::vector<JobReport>& out, size_t max)
{
    std::lock_guard<std::mutex> guard(mutex_);
    const size_t n = std::min(max, queue_.size());
    for (size_t i = 0; i < n; ++i) {
        out.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    // Returns the number still queued, which is nonzero when max cut the batch short.
    return queue_.size();
}

size_t JobReports::Pending()
{
    std::lock_guard<std::mutex> guard(mutex_);
    return queue_.size();
}
