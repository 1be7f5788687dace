#pragma once
// The numbers of the fisheye layouts, subregion types and mounts, shared by the dewarp stage
// (BorvImgDewarpUtils) and the lens-parameter questions (FisheyeParamConverter). Layouts and
// subregion types are FISHEYE_REGION_TYPE values; mounts are ints.

enum : int
{
    REGION_TYPE_REGION = 0,
    REGION_TYPE_PANORAMA = 1,
    REGION_TYPE_DOUBLE_PANORAMA = 2,
    REGION_TYPE_TRIPLE_VIEW = 3,
    REGION_TYPE_QUAD_VIEW = 4,
    REGION_TYPE_SUB_RECTILINEAR = 5,
    REGION_TYPE_SUB_PANORAMA = 6,
};

enum : int
{
    FISHEYE_MOUNT_CEILING = 0,
    FISHEYE_MOUNT_WALL = 1,
    FISHEYE_MOUNT_FLOOR = 2,
};
