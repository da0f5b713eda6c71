-- Members per (sector, PELKAT group, status), kept by triggers so that the dashboard reads
-- a few hundred rows instead of grouping the whole register at every tick.
--
-- A NULL sector is stored as -2147483648 and a NULL group or status as '' (the key columns
-- cannot be NULL); the dashboard reads them back. The key compares as the register's
-- columns do (utf8mb4_unicode_ci), so 'HIDUP' and 'Hidup' count together, as the
-- dashboard's grouping by those columns does. Rows whose count falls to 0 stay.
--
-- The triggers change at most two rows per member, in key order, in one statement. A
-- transaction that changes many members (the daily PELKAT run, a family's deletion) would
-- still take them in no fixed order, interleaved with the members' own row locks: every
-- writer that may change a member's sector, group or status, or add or delete members,
-- first takes the named lock "jemaat_rekap" (core/registry/MemberCounts), so two of them
-- never hold each other's rows.
--
-- Also the migration step to version 5: it (re)builds the counts from the stored members.

CREATE TABLE IF NOT EXISTS jemaat_rekap (
  sekpel INT NOT NULL,
  pelkat VARCHAR(10) NOT NULL,
  sts_hidup VARCHAR(20) NOT NULL,
  jml INT NOT NULL DEFAULT 0,
  PRIMARY KEY (sekpel, pelkat, sts_hidup)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER //

CREATE OR REPLACE TRIGGER detail_kk_jemaat_ins AFTER INSERT ON detail_kk FOR EACH ROW
INSERT INTO jemaat_rekap (sekpel, pelkat, sts_hidup, jml)
VALUES (COALESCE(NEW.sekpel, -2147483648), COALESCE(NEW.pelkat, ''), COALESCE(NEW.sts_hidup, ''), 1)
ON DUPLICATE KEY UPDATE jml = jml + 1//

CREATE OR REPLACE TRIGGER detail_kk_jemaat_del AFTER DELETE ON detail_kk FOR EACH ROW
INSERT INTO jemaat_rekap (sekpel, pelkat, sts_hidup, jml)
VALUES (COALESCE(OLD.sekpel, -2147483648), COALESCE(OLD.pelkat, ''), COALESCE(OLD.sts_hidup, ''), -1)
ON DUPLICATE KEY UPDATE jml = jml - 1//

-- Keys equal as the collation compares them ('Hidup' = 'HIDUP') are the same row: no change.
CREATE OR REPLACE TRIGGER detail_kk_jemaat_upd AFTER UPDATE ON detail_kk FOR EACH ROW
IF NOT (COALESCE(OLD.sekpel, -2147483648) = COALESCE(NEW.sekpel, -2147483648)
        AND COALESCE(OLD.pelkat, '') = COALESCE(NEW.pelkat, '')
        AND COALESCE(OLD.sts_hidup, '') = COALESCE(NEW.sts_hidup, '')) THEN
  INSERT INTO jemaat_rekap (sekpel, pelkat, sts_hidup, jml)
  SELECT sekpel, pelkat, sts_hidup, n FROM (
    SELECT COALESCE(OLD.sekpel, -2147483648) AS sekpel, COALESCE(OLD.pelkat, '') AS pelkat,
           COALESCE(OLD.sts_hidup, '') AS sts_hidup, -1 AS n
    UNION ALL
    SELECT COALESCE(NEW.sekpel, -2147483648), COALESCE(NEW.pelkat, ''), COALESCE(NEW.sts_hidup, ''), 1
  ) t ORDER BY sekpel, pelkat, sts_hidup
  ON DUPLICATE KEY UPDATE jml = jml + VALUES(jml);
END IF//

DELIMITER ;

-- The counts of the members already stored (none on a fresh database).
DELETE FROM jemaat_rekap;
INSERT INTO jemaat_rekap (sekpel, pelkat, sts_hidup, jml)
SELECT COALESCE(sekpel, -2147483648), COALESCE(pelkat, ''), COALESCE(sts_hidup, ''), COUNT(*) FROM detail_kk
GROUP BY 1, 2, 3;
