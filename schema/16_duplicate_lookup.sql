-- Looking for a member registered twice (a new member's save, the duplicates report):
-- members by birth date, and by identity-card number.
--
-- Also the migration step to version 7.

ALTER TABLE detail_kk ADD INDEX IF NOT EXISTS idx_detail_kk_lahir (tgl_lahir, sts_hidup),
  ADD INDEX IF NOT EXISTS idx_detail_kk_id_card (no_id_card);
