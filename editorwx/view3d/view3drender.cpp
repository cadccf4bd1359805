// The canvas's OpenGL drawing: one frame of box, path, arrows and labels.
#define GL_GLEXT_PROTOTYPES 1 // glMultiDrawArrays
#include "view3d/toolmesh.h"
#include "view3d/view3d.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "view3d/overlaygeometry.h"
#include "view3d/rasterfont.h"

using Interpreter::TrackPoint;

namespace {

void GlColour(const std::array<float, 3>& c)
{
    glColor3f(c[0], c[1], c[2]);
}

void DrawRuns(const PathRuns& runs)
{
    if (!runs.empty())
        glMultiDrawArrays(GL_LINE_STRIP, runs.first.data(), runs.count.data(), runs.size());
}

// The runs of one kind before a simulated position.
void DrawRunsCut(const PathRuns& runs, const PathRunsCut& cut)
{
    if (cut.whole > 0)
        glMultiDrawArrays(GL_LINE_STRIP, runs.first.data(), runs.count.data(), cut.whole);
    if (cut.partial_count > 1)
        glDrawArrays(GL_LINE_STRIP, cut.partial_first, cut.partial_count);
}

} // namespace

void View3D::DrawScene(const PathCoverLevel* cover)
{
    const wxSize size = GetClientSize();
    const int width = size.x > 0 ? size.x : 1;
    const int height = size.y > 0 ? size.y : 1;
    BeginScene(width, height);
    if (display_flags_ & SHOW_BOX)
        DrawBox();
    if (cover)
        DrawCover(*cover);
    else
        DrawPath();
    EndScene(width, height);
}

void View3D::BeginScene(int width, int height)
{
    glViewport(0, 0, width, height);
    glClearColor(colours_.background[0], colours_.background[1], colours_.background[2], 0.0f);
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font_base_ == 0)
        BuildFont();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ApplyCameraMatrices();
}

void View3D::ApplyCameraMatrices()
{
    // The camera's combined matrix goes to the projection stack; the
    // model-view stack stays the identity.
    camera_.apply();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(camera_.combined_data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void View3D::EndScene(int width, int height)
{
    if (display_flags_ & SHOW_AXIS)
        DrawArrows(60.0f * camera_.pixel_size());

    // Labels: raster positions in pixels from the canvas centre.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(2.0f / width, 2.0f / height, 1.0f);
    if (display_flags_ & SHOW_AXIS)
        DrawLabels();
    glFlush();
}

void View3D::DrawCover(const PathCoverLevel& cover)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    auto lines = [](const std::vector<float>& vertices) {
        if (vertices.empty())
            return;
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glDrawArrays(GL_LINES, 0, GLsizei(vertices.size() / 3));
    };
    GlColour(colours_.feed);
    lines(cover.feed_lines);
    if (display_flags_ & SHOW_RAPID) {
        GlColour(colours_.rapid);
        lines(cover.rapid_lines);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void View3D::DrawBox()
{
    const auto edges = box_edge_vertices(camera_.box_min(), camera_.box_max());
    GlColour(colours_.box);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, edges.data());
    glDrawArrays(GL_LINES, 0, GLsizei(edges.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void View3D::DrawPath()
{
    if (path_.size() < 2 || draw_list_.point_count() != path_.size())
        return;
    const PathLodLevel* level = lod_.level_for(0.5f * camera_.pixel_size());
    if (navigator_.drag() != CameraNavigator::Drag::None) {
        // While the view is dragged a frame must be quick: a coarser copy
        // stands in for the detail, which comes back when the drag ends.
        const size_t vertices = level ? level->vertex_count() : path_.size();
        if (vertices > PathLod::DRAG_VERTICES) {
            if (const PathLodLevel* quick = lod_.level_within(PathLod::DRAG_VERTICES))
                level = quick;
        }
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    GlColour(colours_.feed);
    DrawPathRuns(false, level);
    if (display_flags_ & SHOW_RAPID) {
        GlColour(colours_.rapid);
        DrawPathRuns(true, level);
    }
    glDisableClientState(GL_VERTEX_ARRAY);

    // The segment being cut, up to the tool; drawn even when it is a hidden
    // rapid move.
    const int64_t k = simulated_index_;
    if (k >= 0 && size_t(k) + 1 < path_.size()) {
        const TrackPoint& from = path_[size_t(k)];
        GlColour(simulated_point_.rapid ? colours_.rapid : colours_.feed);
        glBegin(GL_LINES);
        glVertex3f(from.x, from.y, from.z);
        glVertex3f(simulated_point_.x, simulated_point_.y, simulated_point_.z);
        glEnd();
    }
    if (k >= 0 && !path_.empty())
        DrawTool();
}

void View3D::DrawTool()
{
    // A cone of constant size on the screen, its tip on the position.
    static const std::vector<float> cone = tool_cone_triangles(5.0f, 20.0f, 16);
    const float scale = camera_.pixel_size();
    glPushMatrix();
    glTranslatef(simulated_point_.x, simulated_point_.y, simulated_point_.z);
    glScalef(scale, scale, scale);
    glDisable(GL_CULL_FACE);
    GlColour(colours_.box);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, cone.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(cone.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}

void View3D::DrawPathRuns(bool rapid, const PathLodLevel* level)
{
    const PathRuns& runs = rapid ? draw_list_.rapid() : draw_list_.feed();
    // Straight from the track points: x, y, z are three floats in each record.
    auto use_path = [this] {
        glVertexPointer(3, GL_FLOAT, PathDrawList::VERTEX_STRIDE, PathDrawList::vertices(path_));
    };
    if (simulated_index_ < 0) {
        if (level) {
            glVertexPointer(3, GL_FLOAT, 0, rapid ? level->rapid_vertices.data() : level->feed_vertices.data());
            DrawRuns(rapid ? level->rapid : level->feed);
        } else {
            use_path();
            DrawRuns(runs);
        }
        return;
    }
    // During a simulation: every segment up to the one being cut. The runs
    // of a coarser copy match the path's one to one; the run cut short comes
    // from the path itself.
    const PathRunsCut cut = draw_list_.cut(rapid, simulated_index_);
    if (level) {
        const PathRuns& level_runs = rapid ? level->rapid : level->feed;
        glVertexPointer(3, GL_FLOAT, 0, rapid ? level->rapid_vertices.data() : level->feed_vertices.data());
        if (cut.whole > 0)
            glMultiDrawArrays(GL_LINE_STRIP, level_runs.first.data(), level_runs.count.data(), cut.whole);
        use_path();
        if (cut.partial_count > 1)
            glDrawArrays(GL_LINE_STRIP, cut.partial_first, cut.partial_count);
    } else {
        use_path();
        DrawRunsCut(runs, cut);
    }
}

void View3D::DrawArrows(float scale)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (ArrowMesh& arrow : arrows_) {
        arrow.set_uniform_scale(scale);
        glPushMatrix();
        glTranslatef(arrow.translation[0], arrow.translation[1], arrow.translation[2]);
        if (arrow.angle != 0)
            glRotatef(arrow.angle, arrow.rotation_axis[0], arrow.rotation_axis[1], arrow.rotation_axis[2]);
        glScalef(arrow.scale[0], arrow.scale[1], arrow.scale[2]);
        glVertexPointer(3, GL_FLOAT, ArrowMesh::VERTEX_STRIDE, &arrow.vertices.front().x);
        glColorPointer(3, GL_FLOAT, ArrowMesh::VERTEX_STRIDE, &arrow.vertices.front().r);
        glDrawElements(GL_TRIANGLES, GLsizei(arrow.indices.size()), GL_UNSIGNED_INT, arrow.indices.data());
        glPopMatrix();
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void View3D::DrawLabels()
{
    for (const AxisLabel& label : axis_labels(camera_)) {
        // The raster colour is taken when the position is set.
        glColor3f(label.colour[0], label.colour[1], label.colour[2]);
        glRasterPos2i(label.x, label.y);
        glPushAttrib(GL_LIST_BIT);
        glListBase(font_base_);
        const GLubyte letter = GLubyte(label.letter);
        glCallLists(1, GL_UNSIGNED_BYTE, &letter);
        glPopAttrib();
    }
}

void View3D::BuildFont()
{
    font_base_ = glGenLists(RasterFont::LIST_COUNT);
    if (font_base_ == 0)
        return;
    for (char c : RasterFont::characters()) {
        const RasterFont::Rows rows = RasterFont::rows(c);
        glNewList(font_base_ + GLuint(static_cast<unsigned char>(c)), GL_COMPILE);
        glBitmap(RasterFont::WIDTH, RasterFont::HEIGHT, RasterFont::ORIGIN_X, RasterFont::ORIGIN_Y, RasterFont::ADVANCE,
                 0, rows.data());
        glEndList();
    }
}
