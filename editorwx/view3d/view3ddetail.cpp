// The canvas's full detail at rest: drawn in idle time, a bounded slice at a
// time, into an off-screen picture (a framebuffer object), shown when it is
// complete and on every repaint of the same view.
#define GL_GLEXT_PROTOTYPES 1 // framebuffer objects, glMultiDrawArrays
#include "view3d/view3d.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace {

void GlColour(const std::array<float, 3>& c)
{
    glColor3f(c[0], c[1], c[2]);
}

// Draws about `budget` segments of the runs from run `next`, segment
// `offset` of it, on; moves both past what was drawn and returns the
// segments drawn. Whole runs go in one call; a run longer than what is left
// of the budget is drawn in part.
size_t DrawRunsFrom(const PathRuns& runs, int32_t& next, int32_t& offset, size_t budget)
{
    size_t drawn = 0;
    if (offset > 0 && next < runs.size()) {
        const size_t left = size_t(runs.count[size_t(next)] - 1 - offset);
        const size_t take = std::min(left, budget);
        glDrawArrays(GL_LINE_STRIP, runs.first[size_t(next)] + offset, GLsizei(take + 1));
        drawn += take;
        offset += int32_t(take);
        if (take == left) {
            ++next;
            offset = 0;
        }
    }
    const int32_t begin = next;
    while (next < runs.size() && drawn + size_t(runs.count[size_t(next)] - 1) <= budget) {
        drawn += size_t(runs.count[size_t(next)] - 1);
        ++next;
    }
    if (next > begin)
        glMultiDrawArrays(GL_LINE_STRIP, runs.first.data() + begin, runs.count.data() + begin, next - begin);
    if (next < runs.size() && drawn < budget) {
        const size_t take = budget - drawn;
        glDrawArrays(GL_LINE_STRIP, runs.first[size_t(next)], GLsizei(take + 1));
        drawn += take;
        offset = int32_t(take);
    }
    return drawn;
}

} // namespace

const PathCoverLevel* View3D::QuickCover() const
{
    // A simulation draws the path up to the tool, from the path itself.
    if (simulated_index_ >= 0 || gl_major_ < 3)
        return nullptr;
    const PathLodLevel* level = lod_.level_for(0.5f * camera_.pixel_size());
    const size_t segments = level ? level->vertex_count() : path_.size();
    if (segments <= DIRECT_SEGMENTS)
        return nullptr;
    return cover_.level_within(FRAME_SEGMENTS);
}

View3D::DetailKey View3D::CurrentKey() const
{
    DetailKey key;
    Camera camera = camera_; // apply() computes the matrix
    camera.apply();
    const float* m = camera.combined_data();
    std::copy(m, m + 16, key.matrix.begin());
    key.flags = display_flags_;
    const wxSize size = GetClientSize();
    key.width = size.x;
    key.height = size.y;
    key.generation = generation_;
    key.simulated = simulated_index_;
    if (simulated_index_ >= 0)
        key.tool = {simulated_point_.x, simulated_point_.y, simulated_point_.z};
    return key;
}

bool View3D::PreparePicture(Picture& picture, int width, int height, bool with_depth)
{
    if (picture.framebuffer == 0) {
        glGenFramebuffers(1, &picture.framebuffer);
        glGenRenderbuffers(1, &picture.colour);
        if (with_depth)
            glGenRenderbuffers(1, &picture.depth);
    }
    if (width > picture.stored_width || height > picture.stored_height) {
        const int stored_width = std::max(width, picture.stored_width);
        const int stored_height = std::max(height, picture.stored_height);
        glBindRenderbuffer(GL_RENDERBUFFER, picture.colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, stored_width, stored_height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, picture.colour);
        if (picture.depth) {
            glBindRenderbuffer(GL_RENDERBUFFER, picture.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, stored_width, stored_height);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, picture.depth);
        }
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            picture.stored_width = picture.stored_height = 0;
            picture.width = picture.height = 0;
            return false;
        }
        picture.stored_width = stored_width;
        picture.stored_height = stored_height;
    }
    picture.width = width;
    picture.height = height;
    return true;
}

void View3D::StartDetail()
{
    const DetailKey key = CurrentKey();
    if ((detail_.active || detail_.complete) && detail_.key == key)
        return; // already under way, or done
    detail_.active = false;
    detail_.complete = false;
    detail_.all_sent = false;
    DropDetailFences();
    if (key.width <= 0 || key.height <= 0 || !PreparePicture(detail_.picture, key.width, key.height))
        return;
    detail_.key = key;
    detail_.next_feed = detail_.next_rapid = 0;
    detail_.feed_offset = detail_.rapid_offset = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, detail_.picture.framebuffer);
    BeginScene(key.width, key.height);
    if (display_flags_ & SHOW_BOX)
        DrawBox();
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    detail_.active = true;
}

void View3D::DropDetailFences()
{
    for (void*& fence : detail_.fences) {
        if (fence)
            glDeleteSync(static_cast<GLsync>(fence));
        fence = nullptr;
    }
}

bool View3D::DrawDetailSlice()
{
    // Waits this long at most for OpenGL in one event.
    constexpr GLuint64 WAIT_NS = 5000000;
    if (detail_.all_sent) {
        // Every slice is given: complete once OpenGL has drawn the last.
        for (void*& fence : detail_.fences) {
            if (!fence)
                continue;
            if (glClientWaitSync(static_cast<GLsync>(fence), GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_NS) == GL_TIMEOUT_EXPIRED)
                return false; // looked at again in the next event
            glDeleteSync(static_cast<GLsync>(fence));
            fence = nullptr;
        }
        detail_.active = false;
        detail_.complete = true;
        return true;
    }
    // The slice before last must be drawn before the next is given, so that
    // at most two are in flight (one drawn, one prepared).
    if (void* older = detail_.fences[0]) {
        if (glClientWaitSync(static_cast<GLsync>(older), GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_NS) == GL_TIMEOUT_EXPIRED)
            return false; // looked at again in the next event
        glDeleteSync(static_cast<GLsync>(older));
    }
    detail_.fences[0] = detail_.fences[1];
    detail_.fences[1] = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, detail_.picture.framebuffer);
    glViewport(0, 0, detail_.picture.width, detail_.picture.height);
    ApplyCameraMatrices();

    // The representation a full frame draws: a coarser copy within half a
    // pixel, or the path itself.
    const PathLodLevel* level = lod_.level_for(0.5f * camera_.pixel_size());
    glEnableClientState(GL_VERTEX_ARRAY);
    size_t budget = DETAIL_SLICE_SEGMENTS;
    for (const bool rapid : {false, true}) {
        if (rapid && !(display_flags_ & SHOW_RAPID))
            break;
        const PathRuns& runs =
            level ? (rapid ? level->rapid : level->feed) : (rapid ? draw_list_.rapid() : draw_list_.feed());
        if (level)
            glVertexPointer(3, GL_FLOAT, 0, rapid ? level->rapid_vertices.data() : level->feed_vertices.data());
        else
            glVertexPointer(3, GL_FLOAT, PathDrawList::VERTEX_STRIDE, PathDrawList::vertices(path_));
        GlColour(rapid ? colours_.rapid : colours_.feed);
        int32_t& next = rapid ? detail_.next_rapid : detail_.next_feed;
        int32_t& offset = rapid ? detail_.rapid_offset : detail_.feed_offset;
        const size_t drawn = DrawRunsFrom(runs, next, offset, budget);
        budget = drawn < budget ? budget - drawn : 0;
        if (next < runs.size() || budget == 0)
            break;
    }
    glDisableClientState(GL_VERTEX_ARRAY);

    const auto done = [this, level](bool rapid) {
        const PathRuns& runs =
            level ? (rapid ? level->rapid : level->feed) : (rapid ? draw_list_.rapid() : draw_list_.feed());
        return (rapid ? detail_.next_rapid : detail_.next_feed) >= runs.size();
    };
    const bool complete = done(false) && (!(display_flags_ & SHOW_RAPID) || done(true));
    if (complete)
        EndScene(detail_.picture.width, detail_.picture.height);
    // OpenGL draws the slice while the next one is prepared.
    detail_.fences[1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    detail_.all_sent = complete;
    return false;
}

void View3D::ShowPicture(const Picture& picture)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, picture.width, picture.height, 0, 0, picture.width, picture.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void View3D::KeepFrame(const DetailKey& key, bool cover)
{
    kept_valid_ = false;
    // Not while simulating: every frame shows another position.
    if (gl_major_ < 3 || simulated_index_ >= 0 || key.width <= 0 || key.height <= 0 ||
        !PreparePicture(kept_, key.width, key.height))
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_.framebuffer);
    glBlitFramebuffer(0, 0, key.width, key.height, 0, 0, key.width, key.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    kept_key_ = key;
    kept_cover_ = cover;
    kept_valid_ = true;
}

void View3D::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A hidden canvas draws nothing; its next paint starts again.
    if (!detail_.active || detail_timer_.IsRunning() || !IsShownOnScreen() || !MakeCurrent())
        return;
    if (!(detail_.key == CurrentKey())) {
        detail_.active = false;
        Refresh(false);
        return;
    }
    if (DrawDetailSlice())
        Refresh(false);
    else
        event.RequestMore();
}

void View3D::OnDetailTimer(wxTimerEvent&)
{
    // The view rested: idle time goes to the detail now.
    if (detail_.active)
        wxWakeUpIdle();
}

wxImage View3D::DetailToImage()
{
    if (!detail_.complete || !(detail_.key == CurrentKey()) || !MakeCurrent())
        return wxImage();
    wxImage image(detail_.picture.width, detail_.picture.height, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, detail_.picture.framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, detail_.picture.width, detail_.picture.height, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // OpenGL's rows run from the bottom up.
    return image.Mirror(false);
}
